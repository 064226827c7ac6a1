#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/install-node-packages.sh
build=${ZQ_BUILD_DIR:-build}
# One compile job per core, fewer when memory is short (about 1.5 GB a job).
mem_jobs=$(awk '/MemAvailable/ {print int($2 / 1500000)}' /proc/meminfo)
jobs=$(( mem_jobs < $(nproc) ? mem_jobs : $(nproc) ))
[ "$jobs" -ge 1 ] || jobs=1

# The fuzz targets need clang; they are built apart and run briefly by ctest.
cmake -S . -B "$build/fuzz" -G Ninja -DZQ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$build/fuzz" --target zq_fuzzers -j "$jobs"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZQ_FUZZ_BIN_DIR="$PWD/$build/fuzz/fuzz" > /dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
