#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
build=${ZQ_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "$(nproc)"
if [ ! -x "$build/bin/ZQGo" ]; then
    echo "The client is not there yet: $build/bin/ZQGo was not built."
    exit 0
fi
cd "$build/bin"
exec ./ZQGo "$@"
