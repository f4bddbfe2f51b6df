#!/usr/bin/env bash
# The game opens on the X screen DISPLAY names (":N.1"), and reads that screen's depth and scale:
#   - screens of 24 and 8 bits: on ":N.1" the 8-bit screen is refused in one line, status 1; on
#     ":N.0" the game runs;
#   - two 24-bit screens, Xft.dpi 192 for screen 1 only (xrdb -screen): on ":N.1" the window is on
#     screen 1 at twice the size, 580 x 898; on ":N.0" on screen 0 at 290 x 449.
#
#   bash tests/e2e/named_screen_test.sh build/src/brivona

set -uo pipefail

: "${1:?usage: named_screen_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
work=$E2E_WORK

# where_shown: "SCREEN WIDTHxHEIGHT" of the game's window ($window), from the screen's own tree.
where_shown()
{
    local screen
    for screen in 0 1; do
        if DISPLAY="$server.$screen" xwininfo -root -tree | grep -q "^ *$(printf '0x%x' "$window") "; then
            echo "$screen $(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
        fi
    done
}

close_game()
{
    python3 "$here/close_window.py" "$window"
    expect_exit "$1: closed"
}

e2e_start_xvfb 1024x768x24 -screen 1 800x600x8
server=$DISPLAY
DISPLAY=$server.1 timeout "$E2E_PATIENCE" "$game" >"$work/stdout" 2>"$work/stderr"
expect "8-bit screen 1 named: exit status" 1 "$?"
if [[ $(wc -l <"$work/stderr") == 1 ]] && grep -q "^brivona: cannot show the window: .*8-bit" "$work/stderr"; then
    pass "8-bit screen 1 named: says why: $(cat "$work/stderr")"
else
    fail "8-bit screen 1 named: stderr is '$(cat "$work/stderr")'"
fi
export DISPLAY=$server.0
e2e_start_game "$game"
expect "24-bit screen 0 named beside it: where" "0 290x449" "$(where_shown)"
close_game "24-bit screen 0 named"

e2e_start_xvfb 1024x768x24 -screen 1 1400x1200x24
server=$DISPLAY
echo "Xft.dpi: 192" | DISPLAY=$server.1 xrdb -screen -merge
for row in "1 580x898" "0 290x449"; do
    read -r screen size <<<"$row"
    export DISPLAY=$server.$screen
    e2e_start_game "$game"
    expect "screen $screen named: on it, at its scale" "$screen $size" "$(where_shown)"
    close_game "screen $screen named"
done
finish
