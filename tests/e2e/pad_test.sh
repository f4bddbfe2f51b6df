#!/usr/bin/env bash
# Game pads in the real game under a real X server, with SDL's virtual pads (brivona-pad-game
# plugs them in and presses them as told through a FIFO, and logs every character its key handler
# receives), and no window manager:
#   - a pad plugged in while the game waits for its first key is found once the window gets some
#     input (with no pad and no timer running the wait sleeps on the X connection alone); one
#     plugged in beside another is found at once;
#   - X toggles "Dificuldade" and takes the focus mark, as a click; it types nothing;
#   - every button reaches the key handler as its character (A Enter, the D-pad and the shoulders
#     4 6 8 5, Start and Y n; B nothing); A starts the race and the D-pad steers the car;
#   - the left stick held over steers by its repeat; a second pad plugged in mid-race types too;
#     the first, pulled out while its stick repeats, types nothing more;
#   - closing the window ends the game with status 0 and nothing on stderr.
#
#   bash tests/e2e/pad_test.sh build/tests/brivona-pad-game
#
# It starts its own Xvfb (e2e_lib.sh). Every wait polls with a deadline; the one check that
# nothing more comes watches the log for a second. The game draws its races from a seed
# (E2E_SEED_RIGHT_LANES_STILL): the start lane's cars stay still, so nothing hits the player
# before the D-pad has steered it, however late the machine runs the race.

set -uo pipefail

: "${1:?usage: pad_test.sh PATH_TO_BRIVONA_PAD_GAME}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
start_line="1 1 1 1 1 1 1"
games=0

scene() { python3 "$here/scene.py" "$window" "$@"; }
check_box() { python3 "$here/check_box.py" "$window" "$1"; }
# Each command returns once the game has seen it (the virtual pad holds a state, not a queue).
pad() { echo "$*" >&3; }
tap() {
    pad press "$1" "$2"
    pad release "$1" "$2"
}
# The characters the key handler has received, as codes, one line each.
keys() { sed -n 's/^key \([0-9]*\) .*/\1/p' "$log"; }
key_count() { keys | wc -l; }
# typed BEFORE: the codes that came after the first BEFORE, on one line.
typed() { keys | tail -n +$(($1 + 1)) | tr '\n' ' ' | sed 's/ $//'; }
logged() { grep -qx "$1" "$log"; }

# start_game: a fresh game, active, with pad 1 plugged in; its commands go to descriptor 3.
start_game()
{
    exec 3>&-
    rm -f "$E2E_WORK/pad"
    mkfifo "$E2E_WORK/pad"
    log="$E2E_WORK/log.$games"
    e2e_start_game --log "$games" "$game" "$E2E_WORK/pad" "$log" "$E2E_SEED_RIGHT_LANES_STILL"
    games=$((games + 1))
    exec 3>"$E2E_WORK/pad" # the game holds it open: no wait
    xdotool windowfocus --sync "$window"
    expect "the active game shows the focus mark" yes "$(poll 10 yes check_box mark)"
}

# plug N WHAT [--nudge]: pad N plugged in, and found by the game (a press before that would go
# unseen). With --nudge the pointer moves over the window until then: the input that wakes a
# game with no pad and no timer running.
nudge() { xdotool mousemove --window "$window" $((10 + RANDOM % 200)) $((10 + RANDOM % 300)); }
plug()
{
    pad plug
    local check="logged 'plugged $1'"
    [[ ${3:-} == --nudge ]] && check="nudge; $check"
    if wait_for 10 eval "$check"; then pass "$2"; else fail "$2: the game did not open pad $1"; fi
}

e2e_start_xvfb 1024x768x24 -noreset # closes leave no client: no reset between games
start_game
plug 1 "a pad plugged in while the game waits for its first key is found at the next input" --nudge

# --- X is a click on "Dificuldade" ----------------------------------------------------------

xdotool key Right # the focus to the panel, so that X must bring it back
expect "the arrow took the focus mark away" no "$(poll 10 no check_box mark)"
tap 1 x
expect "X toggles \"Dificuldade\"" yes "$(poll 10 yes check_box checked)"
expect "X takes the focus, as a click does" yes "$(poll 10 yes check_box mark)"
tap 1 x
expect "X again: unchecked" no "$(poll 10 no check_box checked)"
expect "X types nothing" 0 "$(key_count)"
expect "a click is no key: the race still waits" "$start_line" "$(scene cars)"

# --- Every button's character -----------------------------------------------------------------

# A starts the race, and the D-pad's left steers at once (from the start lane, where the seed's
# cars never come down).
before=$(key_count)
tap 1 a
moved=$(poll_change 10 "$start_line" scene cars)
lane=$(scene player)
tap 1 dpleft
steered=$(poll 10 $((lane - 1)) scene player)
if [[ $moved != "$start_line" ]]; then pass "A starts the race"; else fail "A did not start the race"; fi
expect "A is Enter, the D-pad's left 4" "13 52" "$(typed "$before")"
expect "the D-pad's left steers one lane" $((lane - 1)) "$steered"

before=$(key_count)
for button in dpright dpup dpdown leftshoulder rightshoulder b start y; do
    tap 1 "$button"
done
wait_for 10 eval '[[ $(typed "$before") == *110\ 110 ]]'
expect "D-pad right, up, down, the left and right shoulder, B, Start, Y" "54 56 53 53 56 110 110" "$(typed "$before")"

# --- The stick's repeat, a second pad, the first pulled out -----------------------------------

# The race waits (Y was n): every key reaches the handler all the same, crash or not.
before=$(key_count)
pad stick 1 -32768
wait_for 10 eval '(($(key_count) - before >= 4))'
expect "the stick held over: one step, then its repeat" "52 52 52 52" "$(typed "$before" | cut -d' ' -f1-4)"

plug 2 "a second pad plugged in while the first repeats is found"
before=$(key_count)
pad unplug 1
if wait_for 10 logged "unplugged 1"; then pass "the first pad pulled out is let go"; else
    fail "the game kept the first pad"; fi
after=$(key_count)
expect "nothing more from the pad pulled out" "$after" "$(poll_change 1 "$after" key_count)"
tap 2 dpright
wait_for 10 eval '(($(key_count) > after))'
expect "the second pad types on" 54 "$(typed "$after")"

close_game() { python3 "$here/close_window.py" "$window"; }
close_game
expect_exit "closed"
finish
