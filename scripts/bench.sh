#!/usr/bin/env bash
# Builds and runs every benchmark, printing their figures.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install.sh"
"$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
for b in "$here"/build/bench/*; do
    [[ -x "$b" && -f "$b" ]] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
