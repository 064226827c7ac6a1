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
# A scripted game server on the ports of the placeholder server list; any id
# and password log in.
python3 tests/peers/game_server.py tests/peers/demo_login.json --tcp-port 7710 --udp-port 7711 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
cd "$build/bin"
./ZQGo -NS "$@"
