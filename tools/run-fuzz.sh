#!/usr/bin/env bash
# run-fuzz.sh <fuzzer> <seconds> [seed folder]: a short run on a scratch corpus.
set -euo pipefail
fuzzer=$1 seconds=$2 seeds=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
args=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "$scratch")
[ -n "$seeds" ] && [ -d "$seeds" ] && args+=("$seeds")
exec "$fuzzer" "${args[@]}"
