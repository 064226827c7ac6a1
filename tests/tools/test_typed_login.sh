#!/usr/bin/env bash
# test_typed_login.sh <source dir> <build dir>
# The built client on a virtual display, typed into as a person would with no
# click: as soon as the login window is there, an id, Tab, a password and
# Enter log in and the hall shows; no box stands in the way. Started again,
# the remembered login leaves the keyboard in the password, so typing a new
# password and Enter is all it takes. Runs inside a private keyring session.
set -u
ZQ_SOURCE=$1 ZQ_BUILD=$2
. "$ZQ_SOURCE/tools/desktop-session.sh"
trap zq_session_end EXIT

step() { echo "-- $*"; }

# start_windows <n>: the client shows n named windows (before login only the
# main window, named "ZQGo").
start_windows() {
    [ "$(xdotool search --onlyvisible --pid "$zq_client_pid" --name '.' 2>/dev/null |
        wc -l)" -eq "$1" ]
}

logins_are() {
    [ "$(zq_bodies 1)" = "$1" ]
}

heartbeat_sent() {
    [ "$(zq_bodies 2102)" != "[]" ]
}

# Starts the client and waits for its login window, and for nothing else.
start_client() {
    zq_client_start "$folder"
    zq_wait_for 40 zq_has_window '^ZQGo$' || zq_fail "the login window did not appear"
    start_windows 1 || zq_fail "something besides the login window showed"
}

# Waits for the login the server should receive and for the hall.
expect_login() {
    local want=$1
    zq_wait_for 30 logins_are "$want" ||
        zq_fail "the server received the logins $(zq_bodies 1), not $want"
    zq_wait_for 30 zq_has_window 'Hall' || zq_fail "the hall did not show"
    zq_wait_for 20 heartbeat_sent || zq_fail "the hall sent no heartbeat"
}

zq_session_begin
zq_server_start "$ZQ_SOURCE/tests/peers/demo_login.json"
folder=$zq_session_dir/ZQGo
zq_program_folder "$folder" || zq_fail "no program folder"
zq_display_start

# "Remember password" is ticked on a first start (the settings' default), so
# this login is remembered for the next start.
step "typed login: id, Tab, password, Enter"
start_client
zq_type tester
zq_key Tab
zq_type 'se cret'
zq_key Return
expect_login '[["tester", "se cret"]]'
start_windows 1 || zq_fail "a box showed besides the hall"
zq_client_stop

step "remembered login: only the password is typed"
start_client
zq_type again
zq_key Return
expect_login '[["tester", "se cret"], ["tester", "again"]]'
echo "typed logins reached the server and the hall showed"
