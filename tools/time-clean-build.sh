#!/usr/bin/env bash
# time-clean-build.sh [checkout]: runs ./test.sh on a clone of the checkout's
# committed head as a two-core CI machine would (cores 0 and 1, two jobs, no
# compiler cache) and prints the seconds of each step.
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
    tail -n 60 "$scratch/log"
    echo "time-clean-build: ./test.sh failed ($status)"
fi
exit "$status"
