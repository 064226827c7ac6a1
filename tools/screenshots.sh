#!/usr/bin/env bash
# Pictures of what the client shows, for README: the built client runs in a
# program folder of its own on a virtual display against the demo scenario
# of the scripted game server, is typed into as a person would, and each step
# is saved as a PNG.
#
#   tools/screenshots.sh [output folder]    (default docs/screenshots)
#
# Needs a build (./run.sh or cmake --build build); ZQ_BUILD_DIR picks another
# build directory. A screen that later work adds goes in as one more step.
#
# Pictures, in the order taken: login, hall, hall-1024 (the hall in a 1024 x
# 768 window), userinfo (user information),
# money (money transfer), settings, room (own Go room), watch (a Go game in
# mid-game), xiangqi and chess (the two chess games, last move marked), viewer
# (record viewer), count (a 9 x 9 record counted), broadcast, betinfo (the
# broadcast's stakes), sgfmaker (record maker), lesson (a chess lesson).
set -euo pipefail
ZQ_SOURCE=$(cd "$(dirname "$0")/.." && pwd)
ZQ_BUILD=$(cd "${ZQ_BUILD_DIR:-$ZQ_SOURCE/build}" && pwd)
out=$(mkdir -p "${1:-$ZQ_SOURCE/docs/screenshots}" && cd "${1:-$ZQ_SOURCE/docs/screenshots}" && pwd)
. "$ZQ_SOURCE/tools/desktop-session.sh"
# The pictures, and the places the steps below click, are of Arial drawn in
# DejaVu Sans, whatever other families the machine has.
export FONTCONFIG_FILE=$ZQ_SOURCE/tests/shell/program/fonts/Arial-DejaVuSans.conf
trap zq_session_end EXIT

for program in Xvfb xdotool import; do
    command -v "$program" > /dev/null || zq_fail "$program is missing: run tools/install-deps.sh"
done
[ -x "$ZQ_BUILD/bin/ZQGo" ] || zq_fail "no client in $ZQ_BUILD/bin: build it first"

# shot <name>: the display as <name>.png, the pointer out of the way.
shot() {
    xdotool mousemove 0 0
    sleep 1
    zq_screenshot "$out/$1.png"
    echo "$out/$1.png"
}

zq_session_begin
zq_server_start "$ZQ_SOURCE/tests/peers/demo_login.json"
folder=$zq_session_dir/ZQGo
zq_program_folder "$folder" || zq_fail "no program folder"
zq_display_start 1280x800
zq_client_start "$folder"

# The login frame, once a login is typed.
zq_wait_for 20 zq_has_window '^ZQGo$' || zq_fail "the client did not show its window"
sleep 2
zq_type tester
zq_key Tab
zq_type secret
shot login

# The hall with the demo scenario's rooms, users and chat.
zq_key Return
zq_wait_for 20 zq_has_window 'Hall' || zq_fail "the hall did not show"
shot hall

# The same hall in a window of 1024 x 768, the window alone; then back to
# the display's size, at which the fixed places below are measured.
zq_hall_at() {
    xdotool windowsize "$(zq_window 'Hall')" "$1" "$2"
    sleep 2
}
zq_hall_at 1024 768
xdotool mousemove 0 0
import -display "$DISPLAY" -window "$(zq_window 'Hall')" "$out/hall-1024.png"
echo "$out/hall-1024.png"
zq_hall_at 1280 800

# The user menu of Lin, the hall's second online user: the menu opens at the
# pointer, so its items are at fixed offsets from the click.
zq_user_menu_item() {
    xdotool mousemove 867 129 click 3
    sleep 1
    xdotool mousemove $((867 + $1)) $((129 + $2)) click 1
}

# zq_click_in <dialog name> <x> <y>: a click at that place of the dialog
# (the newest window of that name: the main window may carry it too).
zq_click_in() {
    local geometry X Y WIDTH HEIGHT SCREEN WINDOW
    geometry=$(xdotool getwindowgeometry --shell \
        "$(xdotool search --onlyvisible --pid "$zq_client_pid" --name "$1" | tail -n 1)")
    eval "$geometry"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
    sleep 0.5
}
zq_gone() {
    [ "$(xdotool search --onlyvisible --pid "$zq_client_pid" --name "$1" | wc -l)" -le "${2:-0}" ]
}

# The user-information dialog with Lin's face, identity and Go results,
# closed with its Close button at the bottom right.
zq_user_menu_item 78 32
zq_wait_for 10 zq_has_window '^User information' || zq_fail "the user information did not show"
sleep 2
shot userinfo
zq_click_in '^User information' 740 573
zq_wait_for 10 zq_gone '^User information' 1 || zq_fail "the user information stayed"

# The money-transfer dialog to Lin, with 11,000 chosen from its step buttons.
zq_user_menu_item 93 120
zq_wait_for 10 zq_has_window '^Transfer virtual money' || zq_fail "the money transfer did not show"
sleep 1
zq_click_in '^Transfer virtual money' 136 150   # +10K
zq_click_in '^Transfer virtual money' 50 150    # +1K
shot money
zq_click_in '^Transfer virtual money' 561 189   # Cancel
zq_wait_for 10 zq_gone '^Transfer virtual money' 1 || zq_fail "the money transfer stayed"

# The settings dialog from the tool column's second button.
zq_click_settings() {
    local geometry x y
    geometry=$(xdotool getwindowgeometry --shell "$(zq_window 'Hall')")
    eval "$geometry"
    # The tool column runs down the right edge below the title; its second button is the settings.
    x=$((X + WIDTH - 22))
    y=$((Y + ${ZQ_TOOLS_TOP:-30} + 86))
    xdotool mousemove "$x" "$y" click 1
}
zq_click_settings
zq_wait_for 10 zq_has_window "^Settings$" || zq_fail "the settings dialog did not show"
shot settings

# A Go game room from the hall's create-room button: the demo server opens
# room 105 and Lin comes in. The dialogs stand centred on the 1280 x 800
# display, so their buttons are at fixed places.
# The settings dialog's Cancel, at its bottom right corner whatever its size.
eval "$(xdotool getwindowgeometry --shell \
    "$(xdotool search --onlyvisible --pid "$zq_client_pid" --name '^Settings$' | tail -n 1)")"
xdotool mousemove $((X + WIDTH - 58)) $((Y + HEIGHT - 23)) click 1
for _ in 1 2 3 4 5; do
    zq_has_window "^Settings$" || break
    sleep 1
done
zq_click_create_room() {
    local geometry x y
    geometry=$(xdotool getwindowgeometry --shell "$(zq_window 'Hall')")
    eval "$geometry"
    # The button starts the row below the search buttons, above the broadcasts.
    x=$((X + WIDTH - ${ZQ_CREATE_ROOM_RIGHT:-367}))
    y=$((Y + ${ZQ_CREATE_ROOM_TOP:-449}))
    xdotool mousemove "$x" "$y" click 1
}
zq_click_create_room
sleep 1
zq_key Down Return
zq_wait_for 10 zq_has_window '^Create room' || zq_fail "the create-room dialog did not show"
sleep 1
# Its OK, with a game room chosen, left of Cancel at the bottom right whatever its size.
eval "$(xdotool getwindowgeometry --shell \
    "$(xdotool search --onlyvisible --pid "$zq_client_pid" --name '^Create room' | tail -n 1)")"
xdotool mousemove $((X + WIDTH - 130)) $((Y + HEIGHT - 22)) click 1
zq_wait_for 10 zq_has_window 'play room' || zq_fail "the Go room did not open"
# A line said in the room's chat, under the room's notes; the server says it back.
sleep 1
xdotool mousemove 970 706 click 1   # the chat line below the room's messages
zq_type "Hello Lin, a game?"
zq_key Return
sleep 1
shot room

# The running game of room 101 watched from the hall: back on the hall's tab
# at the foot of the window, a double click on the room list's first row.
xdotool mousemove 24 788 click 1    # the Hall tab
zq_wait_for 10 zq_has_window 'Hall$' || zq_fail "the hall did not come back"
sleep 1
zq_double_click_room() {
    local geometry x y
    geometry=$(xdotool getwindowgeometry --shell "$(zq_window 'Hall$')")
    eval "$geometry"
    # Below the top bar, the room tabs and the list's header: 101 is the first row.
    x=$((X + 30))
    y=$((Y + ${ZQ_ROOM_ROW_TOP:-115}))
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
}
zq_double_click_room
zq_wait_for 10 zq_has_window '101' || zq_fail "the watched game did not open"
sleep 2
shot watch

# The two watched chess games, rows 9 and 10 of the hall's room list: a
# Chinese-chess game in room 202 and an international one in room 303, each
# entered with its moves so far and the last move marked.
zq_watch_row() {
    xdotool mousemove 24 788 click 1    # the Hall tab
    zq_wait_for 10 zq_has_window 'Hall$' || zq_fail "the hall did not come back"
    sleep 1
    ZQ_ROOM_ROW_TOP=$(( ${ZQ_ROOM_ROW_TOP:-115} + ($1 - 1) * 18 )) zq_double_click_room
    zq_wait_for 10 zq_has_window "$2: play room" || zq_fail "room $2 did not open"
    sleep 3
}
zq_watch_row 9 202
shot xiangqi
zq_watch_row 10 303
shot chess

# The Go record viewer from the tools menu under the tool column's third
# button (its last item, the record viewer, then Go), with the first of the
# own records on the server opened from the list its open-record button
# offers.
zq_open_record_viewer() {
    local geometry x y
    geometry=$(xdotool getwindowgeometry --shell "$(zq_window '101')")
    eval "$geometry"
    x=$((X + WIDTH - 22))
    y=$((Y + ${ZQ_TOOLS_TOP:-30} + 142))
    xdotool mousemove "$x" "$y" click 1
    sleep 1
    zq_key Up Right Return
}
zq_open_record_viewer
zq_wait_for 10 zq_has_window 'Record viewer$' || zq_fail "the record viewer did not open"
sleep 1
xdotool mousemove 726 756 click 1   # its open-record button; the server list is the menu's last item
sleep 1
zq_key Up Return
zq_wait_for 10 zq_has_window 'Game records' || zq_fail "the server's record list did not show"
sleep 2
xdotool mousemove 300 223 click --repeat 2 --delay 80 1   # the list stands centred; its first row
zq_wait_for 10 zq_has_window 'Record viewer .*VS' || zq_fail "the record did not open"
sleep 1
shot viewer

# A finished 9 x 9 game, the list's second row, counted: the viewer's
# territory button (first of its right-hand rows) marks the territories and
# shows the count.
xdotool mousemove 726 756 click 1
sleep 1
zq_key Up Return
zq_wait_for 10 zq_has_window 'Game records' || zq_fail "the server's record list did not show again"
sleep 2
xdotool mousemove 300 237 click --repeat 2 --delay 80 1
zq_wait_for 10 zq_has_window 'Record viewer .*Tester' || zq_fail "the 9 x 9 record did not open"
sleep 1
xdotool mousemove 1048 698 click 1
sleep 4
shot count
zq_key Escape
sleep 1

# The Go broadcast of room 104, fourth in the hall's room list: the demo
# server plays a game into it, with a commentator diagram and stakes.
xdotool mousemove 24 788 click 1    # the Hall tab
zq_wait_for 10 zq_has_window 'Hall$' || zq_fail "the hall did not come back"
sleep 1
ZQ_ROOM_ROW_TOP=$(( ${ZQ_ROOM_ROW_TOP:-115} + 3 * 18 )) zq_double_click_room
zq_wait_for 10 zq_has_window '104' || zq_fail "the broadcast room did not open"
sleep 14
shot broadcast

# The broadcast's stakes from the bet bar's middle button, closed again by
# Escape.
xdotool mousemove 1096 400 click 1   # Bet information
zq_wait_for 10 zq_has_window '^Bet results$' || zq_fail "the bet information did not show"
sleep 1
shot betinfo
zq_key Escape
zq_wait_for 10 zq_gone '^Bet results$' 1 || zq_fail "the bet information stayed"

# The record maker from the tools menu (its first item, then Go), with a few
# stones put on the board by clicking its points.
zq_open_tools_item() {
    local geometry X Y WIDTH HEIGHT
    geometry=$(xdotool getwindowgeometry --shell "$(zq_window "$1")")
    eval "$geometry"
    xdotool mousemove $((X + WIDTH - 22)) $((Y + ${ZQ_TOOLS_TOP:-30} + 142)) click 1
    sleep 1
    zq_key "$2" Right Return
}
zq_open_tools_item '104' Down
zq_wait_for 10 zq_has_window 'Record editor$' || zq_fail "the record maker did not open"
sleep 2
for point in "15 3" "3 15" "15 15" "2 3" "16 13" "13 16" "3 9" "9 9"; do
    set -- $point
    # The maker's 19 lines run from (144, 55) with 37.06 pixels between them.
    xdotool mousemove $((144 + $1 * 3706 / 100)) $((55 + $2 * 3706 / 100)) click 1
    sleep 0.6
done
shot sgfmaker

# The chess lesson of room 302, eighth in the hall's room list: the teacher
# plays the opening into it and marks a square.
xdotool mousemove 24 788 click 1    # the Hall tab
zq_wait_for 10 zq_has_window 'Hall$' || zq_fail "the hall did not come back"
sleep 1
ZQ_ROOM_ROW_TOP=$(( ${ZQ_ROOM_ROW_TOP:-115} + 7 * 18 )) zq_double_click_room
zq_wait_for 10 zq_has_window '302: lesson room' || zq_fail "the lesson room did not open"
sleep 8
# The demo's lesson sends messages this client cannot read yet; their notices
# (windows named like the main window) are closed before the picture.
zq_start_windows() {
    xdotool search --onlyvisible --pid "$zq_client_pid" --name '^ZQGo$' 2>/dev/null | wc -l
}
for _ in 1 2 3 4; do
    [ "$(zq_start_windows)" -gt 0 ] || break
    zq_key Return
    sleep 1
done
shot lesson
