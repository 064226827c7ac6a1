#!/usr/bin/env bash
# Two clients beside one relaying scripted server, so that one person can play
# both sides: log in as "lin" in one window and as "mori" in the other, invite
# the other from the hall's user menu (Go, Chinese chess or chess), agree on
# the terms and play to the end; the owner of the room may then review the
# game. In chess the server judges a claim by the colours the start named.
# With ZQ_PAIR_WATCHER=1 a third client starts too: log in as "otto" and
# enter the chess room from the hall to watch the game as it goes on.
# Once a chess game is over, both players are asked to play again with the
# colours changed.
# Each client has a program folder of its own, so their settings and
# records stay apart. Build first (./run.sh builds); the placeholder server
# list names port 7710, so ./run.sh's demo must not be running.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZQ_BUILD_DIR:-build}
if [ ! -x "$build/bin/ZQGo" ]; then
    echo "The client is not there yet: $build/bin/ZQGo was not built (./run.sh builds it)."
    exit 1
fi
pair=$(mktemp -d -p "$build" pair.XXXXXX)
# The pair's scenario, with the rematch the server offers once a chess game
# is over.
python3 - tests/peers/chess_pair.json "$pair/scenario.json" << 'EOF'
import json, sys
scenario = json.load(open(sys.argv[1], encoding="utf-8"))
scenario["relay"]["rematch"] = True
json.dump(scenario, open(sys.argv[2], "w", encoding="utf-8"))
EOF
python3 tests/peers/game_server.py "$pair/scenario.json" --tcp-port 7710 --udp-port 7711 &
server=$!
clients=()
trap 'kill "$server" "${clients[@]}" 2>/dev/null || true; rm -rf "$pair"' EXIT

# A program folder: the programs and libraries linked where the file system
# allows (they are only read), everything else copied; no test programs.
program_folder() {
    local folder=$1 entry name
    mkdir -p "$folder"
    for entry in "$build/bin"/*; do
        name=$(basename "$entry")
        case $name in
            tests_*) ;;
            ZQGo | ZQGoUpGrade | zq* | *.dll | *.so) ln "$entry" "$folder/$name" 2> /dev/null || cp -p "$entry" "$folder/$name" ;;
            *) cp -rp "$entry" "$folder/$name" ;;
        esac
    done
}

for _ in $(seq 100); do
    (exec 3<> /dev/tcp/127.0.0.1/7710) 2> /dev/null && break
    sleep 0.1
done
users=(lin mori)
[ "${ZQ_PAIR_WATCHER:-0}" = 1 ] && users+=(otto)
for user in "${users[@]}"; do
    program_folder "$pair/$user"
    # -NS: straight to the login, without the updater's check.
    (cd "$pair/$user" && exec ./ZQGo -NS "$@") &
    clients+=($!)
done
wait "${clients[@]}" || true
