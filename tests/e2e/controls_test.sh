#!/usr/bin/env bash
# What only a real X server shows of the window's controls, with no window manager:
#   - Space held down reaches the key handler again and again (X's auto-repeat) and toggles
#     "Dificuldade" once, on the release; pressed on the check box and released after the focus
#     moved away, it does not toggle;
#   - a held key reaches the key handler with its auto-repeat ("6" held steers three lanes);
#   - the dotted focus mark shows only in the active one of two games;
#   - Ctrl with [ \ ] ^ _ @ types a character (it starts a waiting race); with Num Lock on,
#     Shift with keypad 6 and 4 moves the focus as the arrows do;
#   - resized by another client, the window puts its 290 x 449 back and shows the whole scene.
#
#   bash tests/e2e/controls_test.sh build/tests/brivona-seeded
#
# The game is the real one with a fixed seed (seeded_game.cpp), in a race whose lanes 4 to 7 never
# move: steering from the start lane to the right, the player meets no car. It logs the keys its
# key handler gets (BRIVONA_KEY_LOG). It starts its own Xvfb (e2e_lib.sh). Every wait polls with a
# deadline.

set -uo pipefail

: "${1:?usage: controls_test.sh PATH_TO_BRIVONA_SEEDED}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
start_line="1 1 1 1 1 1 1"
games=0

scene() { python3 "$here/scene.py" "$1" "${@:2}"; }
check_box() { python3 "$here/check_box.py" "$1" "$2"; }
size_of() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }

# start_game: runs one more game beside the others, its keys logged in $E2E_WORK/keys.N; sets
# $window to its client window.
start_game()
{
    BRIVONA_KEY_LOG="$E2E_WORK/keys.$games" e2e_start_game --log "$games" "$game" "$E2E_SEED_RIGHT_LANES_STILL"
    games=$((games + 1))
    xdotool windowfocus --sync "$window"
    expect "the active game shows the focus mark" yes "$(poll "$E2E_PATIENCE" yes check_box "$window" mark)"
}

# new_race: "n", then the cars stand on the start line again.
new_race()
{
    xdotool key n
    expect "$1: \"n\" brings the cars back" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene "$window" cars)"
}

# spaces_typed: how many spaces the first game's key handler has had.
spaces_typed() { grep -cx 32 "$E2E_WORK/keys.0"; }
spaces_typed_reach() { (($(spaces_typed) >= $1)); }

# --- Space ------------------------------------------------------------------------------------

e2e_start_xvfb 1024x768x24 -noreset # closes leave no client: no reset between games
start_game
first=$window
expect "unchecked at the start" no "$(check_box "$window" checked)"
xdotool keydown space
# X repeats a held key after 660 ms, 25 times a second: ten spaces take a second.
if wait_for "$E2E_PATIENCE" spaces_typed_reach 10; then
    pass "Space held: its auto-repeat reaches the key handler ($(spaces_typed) spaces so far)"
else
    fail "Space held: $(spaces_typed) space(s) reached the key handler, no auto-repeat"
fi
expect "Space held: not toggled before the release" no "$(check_box "$window" checked)"
xdotool keyup space
expect "Space held, then released: toggled once" yes "$(poll "$E2E_PATIENCE" yes check_box "$window" checked)"
moved=$(poll_change "$E2E_PATIENCE" "$start_line" scene "$window" cars)
if [[ $moved != "$start_line" ]]; then pass "the space characters reached the key handler: the race runs"; else
    fail "the race did not start"; fi
expect "the seeded race: lanes 4 to 7 stand still" "1 1 1 1" "$(scene "$window" cars | cut -d ' ' -f 4-)"
new_race "after Space"

xdotool keydown space
xdotool key Right # the focus goes to the panel before the release
xdotool keyup space
expect "the focus moved away before the release: the mark is gone" no "$(poll "$E2E_PATIENCE" no check_box "$window" mark)"
xdotool key Left
expect "the focus is back" yes "$(poll "$E2E_PATIENCE" yes check_box "$window" mark)"
expect "the focus moved away before the release: not toggled" yes "$(check_box "$window" checked)"
new_race "after the interrupted Space"

# --- Auto-repeat reaches the key handler ------------------------------------------------------

# One press and two repeats take the player from the start lane (4) to the last; no car of those
# lanes moves in this race.
xdotool key s # starts the race
poll_change "$E2E_PATIENCE" "$start_line" scene "$window" cars >/dev/null
xdotool keydown 6
lane=$(poll "$E2E_PATIENCE" 7 scene "$window" player)
xdotool keyup 6
expect "\"6\" held: auto-repeat steers to the last lane" 7 "$lane"
expect "\"6\" held: no crash on the way" no "$(scene "$window" crashed)"
new_race "after steering" # the player keeps the lane

# --- Control characters and Shift with the keypad ---------------------------------------------

for keys in ctrl+bracketleft ctrl+backslash ctrl+bracketright ctrl+shift+6 ctrl+shift+minus ctrl+shift+2; do
    xdotool key "$keys"
    moved=$(poll_change "$E2E_PATIENCE" "$start_line" scene "$window" cars)
    if [[ $moved != "$start_line" ]]; then pass "$keys types a character: the race starts"; else
        fail "$keys gives no character"; fi
    new_race "after $keys"
done

numlock=$(xset q | grep -c "Num Lock: *on")
((numlock == 0)) && xdotool key Num_Lock
xdotool key shift+KP_6
expect "Num Lock on, Shift+keypad 6 moves the focus to the panel" no "$(poll "$E2E_PATIENCE" no check_box "$window" mark)"
xdotool key shift+KP_4
expect "Num Lock on, Shift+keypad 4 moves it back" yes "$(poll "$E2E_PATIENCE" yes check_box "$window" mark)"
expect "Shift+keypad 6 and 4 typed nothing: the race still waits" "$start_line" "$(scene "$window" cars)"
xdotool key Num_Lock

# --- The focus mark follows the activation ----------------------------------------------------

start_game
second=$window
xdotool windowmove "$second" 600 87
expect "two games: the inactive one shows no mark" no "$(poll "$E2E_PATIENCE" no check_box "$first" mark)"
xdotool windowfocus --sync "$first"
expect "the first active again: its mark is back" yes "$(poll "$E2E_PATIENCE" yes check_box "$first" mark)"
expect "the second, inactive now, shows none" no "$(poll "$E2E_PATIENCE" no check_box "$second" mark)"

# --- A forced resize --------------------------------------------------------------------------

xdotool windowsize "$first" 400 600
expect "resized to 400 x 600 by another client: the size comes back" 290x449 "$(poll "$E2E_PATIENCE" 290x449 size_of "$first")"
expect "the whole scene shows after the resize" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene "$first" cars)"
expect "the focus mark after the resize" yes "$(poll "$E2E_PATIENCE" yes check_box "$first" mark)"

for ((index = 0; index < games; index++)); do
    expect "game $index: nothing on stderr" "" "$(cat "$E2E_WORK/stderr.$index")"
done
finish
