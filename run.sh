#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
build=${ZQ_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
# Only what the demo runs: the client, the updater, the judging engine and the
# resource libraries beside them (./test.sh builds the tests).
cmake --build "$build" -j "${ZQ_JOBS:-$(nproc)}" --target ZQGo ZQGoUpGrade Vantor5M zq_resource_set
if [ ! -x "$build/bin/ZQGo" ]; then
    echo "The client is not there yet: $build/bin/ZQGo was not built." >&2
    exit 1
fi
# A scripted game server on the ports of the placeholder server list, relaying
# between its users; any id and password log in.
python3 tests/peers/game_server.py tests/peers/demo_login.json --tcp-port 7710 --udp-port 7711 &
server=$!
# A scripted update server with an empty file list on the placeholder's update port.
python3 tests/peers/update_server.py --port 7720 &
updates=$!
peer=
trap 'kill "$server" "$updates" $peer 2>/dev/null || true' EXIT
# The updater asks at once, so the servers must be listening first.
listening() {
    for _ in $(seq 100); do
        (exec 3<> "/dev/tcp/127.0.0.1/$1") 2> /dev/null && return 0
        sleep 0.1
    done
    return 1
}
listening 7720 || true
# GNU Go (id "gnugo", "GNU Go" in the hall) plays a timed game with whoever asks
# it from the hall's user menu.
if command -v gnugo > /dev/null || [ -x /usr/games/gnugo ]; then
    if listening 7710; then
        python3 tests/peers/gnugo_peer.py --port 7710 --id gnugo &
        peer=$!
    fi
else
    echo "GNU Go is not installed, so there is no GNU Go opponent in the hall (tools/install-deps.sh installs it)."
fi
cd "$build/bin"
# The client hands over to the updater, which starts the client again with -NP
# (developers skip the updater with -NS). The servers stay while either runs.
./ZQGo "$@"
running() { pgrep -x -u "$(id -u)" "$1" > /dev/null; }
sleep 1
while running ZQGo || running ZQGoUpGrade; do
    sleep 1
done
