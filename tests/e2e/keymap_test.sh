#!/usr/bin/env bash
# Changes of the keyboard mapping, in the real game under Xvfb:
#   - a real change of layout (setxkbmap, as a player switching layouts) reaches the game before
#     the next key: under Dvorak the key that types "n" on a US keyboard types "b" and starts no
#     new race (in a race or after a crash), while Dvorak's "n" does; back on US that key types
#     "n" again; a key given the space bar's symbol (xmodmap) toggles the check box as Space;
#   - a flood of mapping changes (xdotool typing text in scripts the keymap lacks binds every
#     character to a spare key and back: two changes per character, without pause) leaves the
#     window answering while it lasts: a click toggles the check box, Space toggles it back, and
#     a close ends the game with status 0 and nothing on stderr.
#
#   bash tests/e2e/keymap_test.sh PATH_TO_BRIVONA
#
# Every wait polls with a deadline (e2e_lib.sh). The flood loads the machine: ctest runs it alone.

set -uo pipefail

: "${1:?usage: keymap_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
start_line="1 1 1 1 1 1 1"

scene() { python3 "$here/scene.py" "$window" "$@"; }
check_box() { python3 "$here/check_box.py" "$window" "$@"; }

# race WHAT: starts the race (a key, whatever it types) and waits until the cars move.
race()
{
    xdotool key s
    local got
    got=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
    [[ $got != "$start_line" ]] || fail "$1: a key did not start the race"
}

# expect_new_race WHAT: the cars come back to the start line.
expect_new_race() { expect "$1" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"; }

e2e_start_xvfb 1024x768x24
e2e_start_game "$game"
activate "$window"

# --- A real change of layout ------------------------------------------------------------------

setxkbmap -layout us -variant dvorak
race "Dvorak"
# xdotool presses the key that types each character in the layout now in use. "b" is on the
# key of a US "n"; the check box's click after it shows when the game has taken it.
checked=$(check_box checked)
xdotool key b
xdotool mousemove --window "$window" 218 441 click 1
if [[ $(poll_change "$E2E_PATIENCE" "$checked" check_box checked) == "$checked" ]]; then
    fail "Dvorak: a click on the check box did nothing"
fi
got=$(scene cars)
if [[ $got != "$start_line" ]]; then
    pass "Dvorak: \"b\" on the US key of \"n\" starts no new race"
else
    fail "Dvorak: \"b\" was taken for the US key's \"n\": the cars are back on the start line"
fi
xdotool key n
expect_new_race "Dvorak: \"n\" (the US key of \"l\") starts a new race"

setxkbmap -layout us
race "US again"
xdotool key n
expect_new_race "US again: \"n\" starts a new race"

# A key given another symbol (xmodmap): Space now on the US key of "n". The check box toggles on
# the space bar's release, which comes from SDL's own keymap, not from the typed text.
xmodmap -e "keycode 65 = NoSymbol" -e "keycode 57 = space" # Xvfb's keycodes: 65 space, 57 n
checked=$(check_box checked)
toggled=yes
[[ $checked == yes ]] && toggled=no
xdotool key space # on keycode 57 now
expect "Space moved to the key of \"n\" toggles the check box" "$toggled" "$(poll "$E2E_PATIENCE" "$toggled" check_box checked)"
setxkbmap -layout us

# --- A flood of mapping changes ---------------------------------------------------------------

# No space and none of the game's keys: the race the text starts runs on, and the check box
# keeps its state.
flood_text="ΓειάσουκόσμεПривет,мирこんにちは世界你好，世界안녕하세요"
(while [[ ! -e $E2E_WORK/flood_done ]]; do xdotool type --delay 0 -- "$flood_text$flood_text$flood_text" || exit; done) &
flood=$!
e2e_track "$flood"
checked=$(check_box checked)
xdotool mousemove --window "$window" 218 441 click 1
got=$(poll_change "$E2E_PATIENCE" "$checked" check_box checked)
if [[ $got != "$checked" ]]; then pass "during the flood: a click toggles the check box"; else
    fail "during the flood: a click on the check box did nothing"; fi
xdotool key space
expect "during the flood: Space toggles it back" "$checked" "$(poll "$E2E_PATIENCE" "$checked" check_box checked)"
python3 "$here/close_window.py" "$window"
expect_exit "during the flood: the close message"
if kill -0 "$flood" 2>/dev/null; then
    pass "the flood still ran when the game had done with the close"
else
    fail "the flood stopped early: xdotool failed"
fi
: >"$E2E_WORK/flood_done"
wait "$flood" 2>/dev/null

finish
