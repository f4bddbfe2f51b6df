#!/usr/bin/env bash
# Keys and clicks as the Windows desktop gives them, in the real game under Xvfb:
#   - a table of key strokes on a layout with dead keys (setxkbmap pt) and the characters the key
#     handler receives for each, with the race's phase after it (brivona-typed-keys tells them):
#     a dead key and a key it does not combine with type both (´ then 6: 180 54, which starts a
#     waiting race and steers a running one), a letter it combines with types the combined
#     letter (´ then e: 233); Ctrl+Space types a space (32) and toggles the check box; Alt and
#     the Windows key with a key give nothing (no new race, no steering), AltGr types as usual,
#     Ctrl with a letter gives its control character;
#   - under each window manager (openbox, metacity): with another window active, the click that
#     activates the game is the game's too: a click on the check box toggles it, a click on
#     "Novo (n)" during a race starts a new race.
#
#   bash tests/e2e/keys_test.sh PATH_TO_BRIVONA_TYPED_KEYS
#
# Every wait polls with a deadline (e2e_lib.sh).

set -uo pipefail

: "${1:?usage: keys_test.sh PATH_TO_BRIVONA_TYPED_KEYS}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
start_line="1 1 1 1 1 1 1"

scene() { python3 "$here/scene.py" "$window" "$@"; }
check_box() { python3 "$here/check_box.py" "$window" "$@"; }

# type_keys KEY...: presses the keys, then "z" (122) to mark the end, and sets `got` to what the
# key handler received before the mark, as CODE:PHASE ..., once the mark has come.
marks=0
type_keys()
{
    xdotool key "$@" z
    marks=$((marks + 1))
    local deadline=$((SECONDS + E2E_PATIENCE))
    until (($(grep -c '^122 ' "$game_stdout") >= marks)); do
        if ((SECONDS >= deadline)); then
            got="no mark after $*"
            return
        fi
        sleep 0.02
    done
    got=$(awk -v mark="$marks" '/^122 /{seen++; next} seen == mark - 1 {printf "%s%s:%s", (n++ ? " " : ""), $1, $2}' \
        "$game_stdout")
}

# toggled BEFORE: the check box shows the other state than BEFORE (yes or no).
toggled_from() { [[ $1 == yes ]] && echo no || echo yes; }

e2e_start_xvfb 1024x768x24

# --- The table of keys ------------------------------------------------------------------------

e2e_start_game "$game"
game_stdout=$E2E_WORK/stdout
activate "$window"
setxkbmap pt
# Each row starts in the phase the row before left (the mark "z" starts a waiting race).
while IFS='|' read -r what keys expected; do
    [[ -z $what ]] && continue
    # shellcheck disable=SC2086 # the keys are words
    type_keys $keys
    expect "$what" "$expected" "$got"
done <<'ROWS'
waiting: ´ then 6 types both, and ´ starts the race|dead_acute 6|180:racing 54:racing
racing: ´ then n types both, and n starts a new race|dead_acute n|180:racing 110:waiting
waiting: ´ then e types é|dead_acute e|233:racing
racing: ´ 6 6 steers twice|dead_acute 6 6|180:racing 54:racing 54:racing
racing: ´ then Shift+e types É|dead_acute shift+e|201:racing
racing: ^ then a types â, ~ then n ñ|dead_circumflex a dead_tilde n|226:racing 241:racing
racing: ´ twice types both|dead_acute dead_acute|180:racing 180:racing
racing: ´ then Space types ´|dead_acute space|180:racing
racing: Alt+n starts no new race, Alt+6 does not steer|alt+n alt+6 alt+Return|
racing: the Windows key with a key gives nothing|super+a super+6|
racing: AltGr types: @ and €|at EuroSign|64:racing 128:racing
racing: Ctrl+A gives 1, Ctrl+Enter 10|ctrl+a ctrl+Return|1:racing 10:racing
racing: n starts a new race|n|110:waiting
waiting: the Windows key does not start the race|super+a|
ROWS

# The mark started the race; n makes it wait again.
type_keys n
expect "n: a new race" "110:waiting" "$got"
checked=$(check_box checked)
type_keys ctrl+space
expect "waiting: Ctrl+Space types a space and starts the race" "32:racing" "$got"
expect "Ctrl+Space toggles the check box after the key handler had it" "$(toggled_from "$checked")" \
    "$(poll "$E2E_PATIENCE" "$(toggled_from "$checked")" check_box checked)"
python3 "$here/close_window.py" "$window"
expect_exit "the table of keys"
setxkbmap us

# --- The click that activates -----------------------------------------------------------------

# another_window_active: xmessage's window takes the focus from the game.
another_window_active()
{
    xdotool windowactivate --sync "$other" 2>/dev/null
    wait_for "$E2E_PATIENCE" test "$(xdotool getactivewindow 2>/dev/null)" = "$other"
}

for wm in openbox metacity; do
    if ! command -v "$wm" >/dev/null; then
        fail "$wm is not installed (tools/setup.sh --test installs it)"
        continue
    fi
    e2e_start_wm "$wm"
    under_wm=1
    xmessage -geometry +700+100 "another window" 2>/dev/null &
    e2e_track $!
    other=""
    wait_for "$E2E_PATIENCE" eval 'other=$(xdotool search --onlyvisible --class Xmessage | head -n 1); [[ -n $other ]]' ||
        fail "$wm: xmessage shows no window"
    e2e_start_game "$game"
    wait_for "$E2E_PATIENCE" xdotool windowactivate --sync "$window" 2>/dev/null || fail "$wm: the game is never active"

    another_window_active || fail "$wm: xmessage never became active"
    checked=$(check_box checked)
    xdotool mousemove --window "$window" 218 441 click 1
    expect "$wm: the click that activates the game toggles the check box" "$(toggled_from "$checked")" \
        "$(poll "$E2E_PATIENCE" "$(toggled_from "$checked")" check_box checked)"
    expect "$wm: and the game is active" "$window" "$(poll "$E2E_PATIENCE" "$window" xdotool getactivewindow)"

    xdotool key s
    got=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
    [[ $got != "$start_line" ]] || fail "$wm: the race does not start"
    another_window_active || fail "$wm: xmessage never became active again"
    xdotool mousemove --window "$window" 240 391 click 1
    expect "$wm: the click that activates the game on \"Novo (n)\" starts a new race" "$start_line" \
        "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"

    python3 "$here/close_window.py" "$window"
    expect_exit "$wm: the close"
    e2e_stop_wm
done

finish
