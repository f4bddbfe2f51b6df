#!/usr/bin/env bash
# The factor the real game chooses at 200 % (Xft.dpi 192) on work areas just big and just too
# small for the framed window, with and without a window manager that tells the frame's size
# before the window is shown (EWMH _NET_REQUEST_FRAME_EXTENTS: openbox does).
#
#   bash tests/e2e/scale_fit_test.sh build/src/brivona
#
# ctest runs it (end_to_end.scale_fit_under_openbox). Needs Xvfb, xrdb, openbox, xwininfo, xprop and
# python3. Each case is a screen of its own, 1280 pixels wide and as tall as the table says:
#   - under openbox (its frame 1, 1, 20, 1: the framed window at 200 % is 582 x 919), 200 % where
#     919 pixels fit, 100 % where they do not, and the whole framed window then lies on the screen;
#   - without a window manager nobody answers: the game allows 64 pixels for a frame (898 + 64).

set -uo pipefail

: "${1:?usage: scale_fit_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"

geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print w, h, x, y}'; }
extents() { xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,; }

#      manager height the window
cases="openbox  918    290x449
       openbox  940    580x898
       openbox  961    580x898
       none     961    290x449
       none     962    580x898"
while read -r manager height expected; do
    e2e_start_xvfb "1280x${height}x24"
    screen_pid=$e2e_xvfb_pid
    if [[ $manager == openbox ]]; then
        e2e_start_wm openbox
    fi
    # After the window manager: openbox's title bar keeps its 100 % size, the frame of the table.
    echo "Xft.dpi: 192" | xrdb -merge
    e2e_start_game env -u GDK_SCALE "$game"
    what="$manager, a screen $height pixels tall"
    read -r w h x y <<<"$(geometry)"
    expect "$what: the window" "$expected" "${w}x$h"
    if [[ $manager == openbox ]]; then
        frame=$(poll_change "$E2E_PATIENCE" "" extents)
        read -r left right top bottom <<<"$frame"
        # The game places the framed window once the frame is known.
        on_screen() { read -r w h x y <<<"$(geometry)"; ((y - top >= 0 && y + h + bottom <= height)) && echo yes; }
        expect "$what: the framed window (frame $frame) lies on the screen" yes "$(poll "$E2E_PATIENCE" yes on_screen)"
    fi
    python3 "$here/close_window.py" "$window"
    expect_exit "$what: closed"
    if [[ $manager == openbox ]]; then
        e2e_stop_wm
    fi
    kill "$screen_pid"
    wait "$screen_pid" 2>/dev/null
done <<<"$cases"

finish
