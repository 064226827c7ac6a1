#!/usr/bin/env bash
# time-clean-build.sh [checkout]: runs ./test.sh on a clone of the checkout's
# committed head as a two-core CI machine would (cores 0 and 1, two jobs, no
# compiler cache) and prints the seconds of each step. When it fails, the
# output of each failed test is printed, and the run's log and ctest's full
# log are kept in the folder it names (ZQ_CLEAN_KEEP, or one under /tmp).
# With ZQ_CLEAN_KEEP set, a run that passes keeps them too, beside the build's
# and the tests' times (.ninja_log, CTestCostData.txt).
set -euo pipefail
source=$(cd "${1:-$(dirname "$0")/..}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
git clone -q "$source" "$scratch/checkout"
echo "time-clean-build: $(git -C "$scratch/checkout" log --oneline -1)"
export CCACHE_DISABLE=1 ZQ_JOBS=2
start=$SECONDS
status=0
taskset -c 0,1 "$scratch/checkout/test.sh" > "$scratch/log" 2>&1 || status=$?
grep '^test.sh:' "$scratch/log" || true
grep -E '^[0-9]+% tests passed|tests failed out of' "$scratch/log" || true
echo "time-clean-build: $((SECONDS - start)) s in all"
keep_logs() {
    mkdir -p "$1"
    cp "$scratch/log" "$1/test.log"
    local build=$scratch/checkout/build/fuzz
    cp "$build/Testing/Temporary/LastTest.log" "$1/ctest.log" 2>/dev/null || true
    cp "$build/Testing/Temporary/CTestCostData.txt" "$1/" 2>/dev/null || true
    cp "$build/.ninja_log" "$1/ninja_log" 2>/dev/null || true
}
if [ "$status" -ne 0 ]; then
    # ctest prints a failed test's output right after its result line
    # (--output-on-failure): print from there to the next test's line.
    awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { shown = ($0 !~ / Passed |Skipped /) }
         /^ *Start +[0-9]+: |tests passed, / { shown = 0 }
         shown' "$scratch/log"
    grep -A 1000 'The following tests FAILED' "$scratch/log" || tail -n 60 "$scratch/log"
    keep=${ZQ_CLEAN_KEEP:-$(mktemp -d /tmp/time-clean-build.XXXXXX)}
    keep_logs "$keep"
    echo "time-clean-build: ./test.sh failed ($status); its log and ctest's are kept in $keep"
elif [ -n "${ZQ_CLEAN_KEEP:-}" ]; then
    keep_logs "$ZQ_CLEAN_KEEP"
    echo "time-clean-build: the logs and times are kept in $ZQ_CLEAN_KEEP"
fi
exit "$status"
