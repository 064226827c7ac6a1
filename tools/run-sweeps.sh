#!/usr/bin/env bash
# run-sweeps.sh [ctest arguments]: builds the optimised build (build/, as
# ./run.sh does) and runs the long random property sweeps and the GNU Go
# sweeps there at their full size: the tests labelled "sweep". ./test.sh runs
# the same tests under the sanitizers on a shorter stretch of each.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
build=${ZQ_BUILD_DIR:-build}
jobs=${ZQ_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -L sweep --output-on-failure -j "$jobs" "$@"
