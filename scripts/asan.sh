#!/usr/bin/env bash
# Builds the project with AddressSanitizer in build-asan/ and runs the page tests
# (the Qt Quick Test programs) with it: scripts/asan.sh [extra ctest arguments],
# e.g. scripts/asan.sh -R tst_truckrecordpages. Heap corruption (use after free,
# double free, overflow) stops the program with its stacks in the ctest output;
# the exit code is non-zero when a program fails. Not part of ./test: the build
# is a full second build and the sanitized runs are several times slower.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TMS_ASAN_BUILD_DIR:-$here/build-asan}"
jobs="${TMS_ASAN_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
export CCACHE_NOHASHDIR=1

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTMS_ASAN=ON \
        -DTMS_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build" --parallel "$jobs"

source "$here/scripts/headless-env.sh"
trap 'rm -rf "$TMS_TEST_HOME"' EXIT

# The run looks for heap corruption: use after free, double free, overflows.
# - Leaks are not looked for: Qt keeps process-wide objects until exit. With
#   ASAN_OPTIONS=detect_leaks=1 the leaks of the libraries under us (D-Bus, Mesa,
#   fontconfig, Qt's own) are filtered by the suppressions beside this script.
# - Qt WebEngine's Chromium deletes some of its objects through a pointer of another
#   size (new-delete-type-mismatch under ~WebContentsAdapter, at every page with a web
#   view); the sanitizer cannot suppress that kind by library, so the check is off.
# Options given in ASAN_OPTIONS or LSAN_OPTIONS come after these and win.
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:new_delete_type_mismatch=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$here/scripts/asan-leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Sanitized page tests run several times slower: a longer limit per program.
ctest --test-dir "$build" -L '^page$' --output-on-failure --parallel "$jobs" --timeout 1200 "$@"
