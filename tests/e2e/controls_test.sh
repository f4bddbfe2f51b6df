#!/usr/bin/env bash
# What only a real X server shows of the window's controls, with no window manager:
#   - Space held down toggles "Dificuldade" once, on the release; pressed on the check box and
#     released after the focus moved away, it does not toggle;
#   - a held key reaches the key handler with its auto-repeat ("6" held steers several lanes);
#   - the dotted focus mark shows only in the active one of two games;
#   - Ctrl with [ \ ] ^ _ @ types a character (it starts a waiting race); with Num Lock on,
#     Shift with keypad 6 and 4 moves the focus as the arrows do;
#   - resized by another client, the window puts its 290 x 449 back and shows the whole scene.
#
#   bash tests/e2e/controls_test.sh build/src/brivona
#
# It starts its own Xvfb (e2e_lib.sh). Every wait polls with a deadline; the only fixed sleep is how
# long Space is held.

set -uo pipefail

: "${1:?usage: controls_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
start_line="1 1 1 1 1 1 1"
games=0

scene() { python3 "$here/scene.py" "$1" "${@:2}"; }
check_box() { python3 "$here/check_box.py" "$1" "$2"; }
size_of() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }

# start_game: runs one more game beside the others; sets $window to its client window.
start_game()
{
    e2e_start_game --log "$games" "$game"
    games=$((games + 1))
    xdotool windowfocus --sync "$window"
    expect "the active game shows the focus mark" yes "$(poll 10 yes check_box "$window" mark)"
}

# new_race: "n", then the cars stand on the start line again.
new_race()
{
    xdotool key n
    expect "$1: \"n\" brings the cars back" "$start_line" "$(poll 10 "$start_line" scene "$window" cars)"
}

# --- Space ------------------------------------------------------------------------------------

e2e_start_xvfb 1024x768x24 -noreset # closes leave no client: no reset between games
start_game
first=$window
expect "unchecked at the start" no "$(check_box "$window" checked)"
xdotool keydown space
sleep 1.5 # long enough for X's auto-repeat to send a score of presses
expect "Space held: not toggled before the release" no "$(check_box "$window" checked)"
xdotool keyup space
expect "Space held, then released: toggled once" yes "$(poll 10 yes check_box "$window" checked)"
moved=$(poll_change 10 "$start_line" scene "$window" cars)
if [[ $moved != "$start_line" ]]; then pass "the space characters reached the key handler: the race runs"; else
    fail "the race did not start"; fi
new_race "after Space"

xdotool keydown space
xdotool key Right # the focus goes to the panel before the release
xdotool keyup space
expect "the focus moved away before the release: the mark is gone" no "$(poll 10 no check_box "$window" mark)"
xdotool key Left
expect "the focus is back" yes "$(poll 10 yes check_box "$window" mark)"
expect "the focus moved away before the release: not toggled" yes "$(check_box "$window" checked)"
new_race "after the interrupted Space"

# --- Auto-repeat reaches the key handler ------------------------------------------------------

# A fast car can hit the player before the repeat begins, and a crash stops the keys: then the
# race is run again, a few times at most. A car that hit the player may also hide its green body
# (lane 0): that is a crash too.
lane_or_crash()
{
    local deadline=$((SECONDS + 10)) lane
    while :; do
        lane=$(scene "$window" player 2>/dev/null)
        if [[ $lane == [07] ]] || [[ $(scene "$window" crashed 2>/dev/null) == yes ]] || ((SECONDS >= deadline)); then
            echo "$lane"
            return
        fi
        sleep 0.05
    done
}
for attempt in 1 2 3 4 5; do
    xdotool key s # starts the race
    poll_change 10 "$start_line" scene "$window" cars >/dev/null
    xdotool keydown 6
    lane=$(lane_or_crash)
    xdotool keyup 6
    crashed=$(scene "$window" crashed)
    [[ $lane == 0 ]] && crashed=yes
    new_race "after steering" # the player keeps the lane
    [[ $crashed == yes && $lane != 7 ]] || break
    echo "note: crashed in lane $lane before the auto-repeat came (attempt $attempt)"
done
expect "\"6\" held: auto-repeat steers to the last lane" 7 "$lane"

# --- Control characters and Shift with the keypad ---------------------------------------------

for keys in ctrl+bracketleft ctrl+backslash ctrl+bracketright ctrl+shift+6 ctrl+shift+minus ctrl+shift+2; do
    xdotool key "$keys"
    moved=$(poll_change 10 "$start_line" scene "$window" cars)
    if [[ $moved != "$start_line" ]]; then pass "$keys types a character: the race starts"; else
        fail "$keys gives no character"; fi
    new_race "after $keys"
done

numlock=$(xset q | grep -c "Num Lock: *on")
((numlock == 0)) && xdotool key Num_Lock
xdotool key shift+KP_6
expect "Num Lock on, Shift+keypad 6 moves the focus to the panel" no "$(poll 10 no check_box "$window" mark)"
xdotool key shift+KP_4
expect "Num Lock on, Shift+keypad 4 moves it back" yes "$(poll 10 yes check_box "$window" mark)"
expect "Shift+keypad 6 and 4 typed nothing: the race still waits" "$start_line" "$(scene "$window" cars)"
xdotool key Num_Lock

# --- The focus mark follows the activation ----------------------------------------------------

start_game
second=$window
xdotool windowmove "$second" 600 87
expect "two games: the inactive one shows no mark" no "$(poll 10 no check_box "$first" mark)"
xdotool windowfocus --sync "$first"
expect "the first active again: its mark is back" yes "$(poll 10 yes check_box "$first" mark)"
expect "the second, inactive now, shows none" no "$(poll 10 no check_box "$second" mark)"

# --- A forced resize --------------------------------------------------------------------------

xdotool windowsize "$first" 400 600
expect "resized to 400 x 600 by another client: the size comes back" 290x449 "$(poll 10 290x449 size_of "$first")"
expect "the whole scene shows after the resize" "$start_line" "$(poll 10 "$start_line" scene "$first" cars)"
expect "the focus mark after the resize" yes "$(poll 10 yes check_box "$first" mark)"

for ((index = 0; index < games; index++)); do
    expect "game $index: nothing on stderr" "" "$(cat "$E2E_WORK/stderr.$index")"
done
finish
