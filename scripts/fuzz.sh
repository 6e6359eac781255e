#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each one for a
# bounded time: scripts/fuzz.sh [seconds, default 20]. The exit code is non-zero
# when a target finds a crash or cannot be built.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
build="${TMS_FUZZ_BUILD_DIR:-$here/build-fuzz}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
export CCACHE_NOHASHDIR=1

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DTMS_BUILD_FUZZERS=ON -DTMS_BUILD_TESTS=OFF -DTMS_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build" --target fuzzers --parallel "$(nproc)"

# Qt keeps process-wide objects until exit: leaks are not what these runs look for.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
# Each target runs for its time on a core of its own: as many at once as there
# are cores, so the fuzzing takes the time of one target where cores allow.
run_one() {
    local fuzzer="$1" name work
    name="$(basename "$fuzzer")"
    name="${name#fuzz_}"
    work="$build/fuzz/$name-work"
    mkdir -p "$work"
    local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/fuzz/$name-")
    [[ -f "$here/fuzz/$name.dict" ]] && args+=(-dict="$here/fuzz/$name.dict")
    args+=("$work")
    [[ -d "$here/fuzz/corpus/$name" ]] && args+=("$here/fuzz/corpus/$name")
    echo "== fuzz_$name, $seconds s"
    if ! "$fuzzer" "${args[@]}" > "$build/fuzz/$name.log" 2>&1; then
        echo "== fuzz_$name failed:"
        tail -n 40 "$build/fuzz/$name.log"
        return 1
    fi
}

status=0
cores="$(nproc)"
running=0
for fuzzer in "$build"/fuzz/fuzz_*; do
    [[ -x "$fuzzer" && -f "$fuzzer" ]] || continue
    if (( running >= cores )); then
        wait -n || status=1
        running=$((running - 1))
    fi
    run_one "$fuzzer" &
    running=$((running + 1))
done
while (( running > 0 )); do
    wait -n || status=1
    running=$((running - 1))
done
exit $status
