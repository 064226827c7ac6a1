#!/usr/bin/env bash
# Installs what is missing, builds everything once with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer into build/fuzz/ (the test
# code under AddressSanitizer only), and runs every test there, each fuzz
# target for a few seconds too; beside the tests, checks that every source
# compiles on its own.
set -euo pipefail
cd "$(dirname "$0")"
build=${ZQ_BUILD_DIR:-build}/fuzz
# One compile job per core, fewer when memory is short (about 1.5 GB a job).
mem_jobs=$(awk '/MemAvailable/ {print int($2 / 1500000)}' /proc/meminfo)
jobs=${ZQ_JOBS:-$(( mem_jobs < $(nproc) ? mem_jobs : $(nproc) ))}
[ "$jobs" -ge 1 ] || jobs=1

step() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    echo "test.sh: $name took $((SECONDS - start)) s"
    return "$status"
}

set_up() {
    tools/install-deps.sh
    tools/install-node-packages.sh
}

# Line tables are enough for the sanitizers' reports and cost far less than
# full debug information; the developers' build keeps -g. Unity batches parse
# the Qt and test headers once per eight sources; only the targets built source
# by source keep a precompiled header.
configure() {
    cmake -S . -B "$build" -G Ninja -DZQ_FUZZ=ON -DZQ_BENCH=OFF \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" > /dev/null
}

# A sanitizer finding fails the test it happens in; third-party leaks are
# listed in tools/lsan.supp.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}

# Most suites wait on the scripted servers more than they compute, so ctest
# runs twice as many tests as there are jobs. Tests that start the scripted
# server and a main window hold slots of the "peers" resource, those with a
# second client two: as many slots as jobs keep a busy machine from running
# too many clients at once.
test_jobs=$(( 2 * jobs ))
peer_slots() {
    local slots=$(( jobs > 2 ? jobs : 2 ))
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"peers": [{"id": "0", "slots": %d}]}]}\n' \
        "$slots" > "$build/peers.json"
}

step set-up set_up
step configure configure
step build cmake --build "$build" -j "$jobs"
peer_slots
# A unity batch lets a source that misses an include compile on what an
# earlier source of its batch included; each is parsed alone once, at a low
# priority beside ctest, whose suites mostly wait on their servers. Not the
# lowest: beside other work on every core it would hardly run at all.
alone_start=$SECONDS
nice -n 10 tools/compile-alone.py "$build" "$jobs" &
alone=$!
tests_failed=0
step ctest ctest --test-dir "$build" --output-on-failure -j "$test_jobs" \
    --resource-spec-file "$(cd "$build" && pwd)/peers.json" || tests_failed=$?
alone_failed=0
wait "$alone" || alone_failed=$?
echo "test.sh: compile-alone took $((SECONDS - alone_start)) s beside ctest"
[ "$alone_failed" -eq 0 ] || echo "test.sh: a source does not compile on its own (above)"
[ "$tests_failed" -eq 0 ] && [ "$alone_failed" -eq 0 ]
