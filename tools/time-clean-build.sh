#!/usr/bin/env bash
# time-clean-build.sh [checkout]: runs ./test.sh on a clone of the checkout's
# committed head as a two-core CI machine would (cores 0 and 1, two jobs, no
# compiler cache) and prints the seconds of each step. When it fails, the
# output of each failed test is printed, and the run's log and ctest's full
# log are kept in the folder it names (ZQ_CLEAN_KEEP, or one under /tmp).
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
if [ "$status" -ne 0 ]; then
    # ctest prints a failed test's output right after its result line
    # (--output-on-failure): print from there to the next test's line.
    awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { shown = ($0 !~ / Passed |Skipped /) }
         /^ *Start +[0-9]+: |tests passed, / { shown = 0 }
         shown' "$scratch/log"
    grep -A 1000 'The following tests FAILED' "$scratch/log" || tail -n 60 "$scratch/log"
    keep=${ZQ_CLEAN_KEEP:-$(mktemp -d /tmp/time-clean-build.XXXXXX)}
    mkdir -p "$keep"
    cp "$scratch/log" "$keep/test.log"
    cp "$scratch/checkout/build/fuzz/Testing/Temporary/LastTest.log" "$keep/ctest.log" 2>/dev/null || true
    echo "time-clean-build: ./test.sh failed ($status); its log and ctest's are kept in $keep"
fi
exit "$status"
