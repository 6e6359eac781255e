#!/usr/bin/env bash
# Builds and runs every benchmark, printing their figures. A program that fails
# (crashes, aborts, ends with a non-zero code or reports a benchmark stopped by
# an error) does not stop the others: the failed ones are named at the end, and
# the exit code is then non-zero.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install.sh"
"$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
# Benchmarks whose limits are set for real windows under Xvfb, where the window
# system and its drawing are part of what they time.
xvfb_benches=(bench_orderpage)
failed=()
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
for b in "$here"/build/bench/*; do
    [[ -x "$b" && -f "$b" ]] || continue
    echo "== $(basename "$b")"
    code=0
    if [[ " ${xvfb_benches[*]} " == *" $(basename "$b") "* ]]; then
        QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24" "$b" "$@" 2>&1 | tee "$log" || code=$?
    else
        "$b" "$@" 2>&1 | tee "$log" || code=$?
    fi
    # A benchmark that stops with an error still ends the program with 0.
    if ((code == 0)) && grep -q "ERROR OCCURRED" "$log"; then
        echo "== $(basename "$b") failed (a benchmark stopped with an error)"
        failed+=("$(basename "$b")")
    elif ((code != 0)); then
        echo "== $(basename "$b") failed (exit code $code)"
        failed+=("$(basename "$b")")
    fi
done
# The page scripts' benchmarks run in node, on the built pages.
for js in "$here"/bench/*/*.bench.js; do
    [[ -f "$js" ]] || continue
    echo "== $(basename "$js")"
    code=0
    node "$js" || code=$?
    if ((code != 0)); then
        echo "== $(basename "$js") failed (exit code $code)"
        failed+=("$(basename "$js")")
    fi
done
if ((${#failed[@]})); then
    echo "failed: ${failed[*]}"
    exit 1
fi
echo "all benchmarks ran"
