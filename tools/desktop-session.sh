# Helpers for running the built client as a person would: in a program folder
# of its own, on a virtual X display, against the scripted game server, typed
# into with xdotool. Sourced by tools/screenshots.sh and the typing test.
#
# Callers set ZQ_SOURCE (the checkout) and ZQ_BUILD (the build directory) and
# call zq_session_end on exit; everything started here is ended there.

zq_session_dir=
zq_server_pid=
zq_xvfb_pid=
zq_client_pid=

zq_fail() {
    echo "$*" >&2
    if [ -s "$zq_session_dir/client.log" ]; then
        echo "client output:" >&2
        tail -n 20 "$zq_session_dir/client.log" >&2
    fi
    exit 1
}

zq_session_begin() {
    zq_session_dir=$(mktemp -d) || zq_fail "no temporary folder"
}

zq_session_end() {
    zq_client_stop
    zq_stop "$zq_server_pid"
    zq_stop "$zq_xvfb_pid"
    [ -z "$zq_session_dir" ] || rm -rf "$zq_session_dir"
    return 0
}

# zq_wait_for <seconds> <command...>: runs the command every 0.2 s until it succeeds.
zq_wait_for() {
    local tries=$(($1 * 5))
    shift
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.2
        tries=$((tries - 1))
    done
    return 1
}

# zq_server_start <scenario file>: the scripted game server on ports the
# system chooses; sets zq_tcp_port, zq_udp_port and zq_record (what it received).
zq_server_start() {
    zq_record=$zq_session_dir/record.jsonl
    local ports=$zq_session_dir/ports
    python3 "$ZQ_SOURCE/tests/peers/game_server.py" "$1" --record "$zq_record" \
        < /dev/null > "$ports" 2> "$zq_session_dir/server.log" &
    zq_server_pid=$!
    zq_wait_for 10 grep -q '^PORTS ' "$ports" || zq_fail "the scripted server did not start"
    read -r _ zq_tcp_port zq_udp_port < "$ports"
}

# zq_program_folder <folder>: the client, its libraries and resource set, with
# a server list that routes to the scripted server's ports.
zq_program_folder() {
    local folder=$1 bin=$ZQ_BUILD/bin work
    mkdir -p "$folder" || return 1
    cp "$bin/ZQGo" "$bin"/*.dll "$bin"/*.so "$folder/" || return 1
    work=$(mktemp -d -p "$zq_session_dir") || return 1
    cp "$ZQ_BUILD/tools/resgen/set/VAZUZ"/*.rc "$ZQ_BUILD/tools/resgen/set/VAZUZ"/*.ini \
        "$work/" || return 1
    sed -i -e "s/^SEVPORT1_1=.*\r\$/SEVPORT1_1=$zq_tcp_port\r/" \
        -e "s/^SEVUDPPORT1_1=.*\r\$/SEVUDPPORT1_1=$zq_udp_port\r/" "$work/rcdata_200.ini"
    (cd "$work" &&
        i686-w64-mingw32-windres --preprocessor=cpp VAZUZ.rc -O coff -o VAZUZ.o &&
        i686-w64-mingw32-ld --dll -e 0 --subsystem windows -o "$folder/VAZUZ.dll" VAZUZ.o)
}

# zq_display_start [WIDTHxHEIGHT]: a virtual display on a free number; sets DISPLAY.
zq_display_start() {
    local size=${1:-1280x800} number=$zq_session_dir/display
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$number" \
        2> "$zq_session_dir/xvfb.log" &
    zq_xvfb_pid=$!
    zq_wait_for 10 test -s "$number" || zq_fail "Xvfb did not start"
    export DISPLAY=:$(cat "$number")
}

# zq_client_start <program folder>: the client started from its own folder
# with "-NS", as the updater would leave it. Under AddressSanitizer the strict
# string checks stay off for it: the X keyboard library hands strndup strings
# that end at the length, not at a terminator.
zq_client_start() {
    (cd "$1" && exec env QT_QPA_PLATFORM=xcb \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" ./ZQGo -NS) \
        > "$zq_session_dir/client.log" 2>&1 &
    zq_client_pid=$!
}

# zq_stop <pid>: ends a process this session started and waits for it.
zq_stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

zq_client_stop() {
    zq_stop "$zq_client_pid"
    zq_client_pid=
}

zq_client_running() {
    [ -n "$zq_client_pid" ] && kill -0 "$zq_client_pid" 2>/dev/null
}

# zq_window <name pattern>: the id of the client's visible window of that name.
zq_window() {
    xdotool search --onlyvisible --pid "$zq_client_pid" --name "$1" 2>/dev/null | head -n 1
}

zq_has_window() {
    [ -n "$(zq_window "$1")" ]
}

# zq_bodies <head>: the bodies of every message with that head the server
# received, as one JSON list.
zq_bodies() {
    python3 - "$zq_record" "$1" <<'EOF'
import json, sys
path, head = sys.argv[1], int(sys.argv[2])
with open(path, encoding="utf-8") as record:
    messages = [json.loads(line).get("tcp") for line in record]
print(json.dumps([m[2] for m in messages if m and m[1] == head]))
EOF
}

# zq_type <text>: typed key by key, as a person would.
zq_type() {
    xdotool type --delay 60 -- "$1"
}

zq_key() {
    xdotool key --delay 80 "$@"
}

# zq_screenshot <file>: the whole display as PNG.
zq_screenshot() {
    import -display "$DISPLAY" -window root "$1"
}
