#!/usr/bin/env bash
# The factor the real game chooses at 200 % (Xft.dpi 192) on work areas just big and just too
# small for the framed window, with and without a window manager that tells the frame's size
# before the window is shown (EWMH _NET_REQUEST_FRAME_EXTENTS: openbox does).
#
#   bash tests/e2e/scale_fit_test.sh build/src/brivona
#
# ctest runs it (end_to_end.scale_fit_under_openbox). Needs Xvfb, xrdb, openbox, xwininfo, xprop and
# python3. Each case is a screen of its own, 1280 pixels wide and as tall as the table says:
#   - under openbox, whose title bar is as tall as its theme's font makes it (1, 1, 20, 1 here;
#     1, 1, 18, 1 on a fresh Debian 12), so its frame is measured first: 200 % on a screen just as
#     tall as the framed window (898 + top + bottom) and on 940 and 961 pixels, 100 % one pixel
#     below the fit, and the whole framed window then lies on the screen;
#   - without a window manager nobody answers: the game allows 64 pixels for a frame (898 + 64).

set -uo pipefail

: "${1:?usage: scale_fit_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"

geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print w, h, x, y}'; }
extents() { xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,; }

# open_screen MANAGER HEIGHT: a screen of that height, the window manager if any, then 200 %.
open_screen() {
    e2e_start_xvfb "1280x${2}x24"
    screen_pid=$e2e_xvfb_pid
    if [[ $1 == openbox ]]; then
        e2e_start_wm openbox
    fi
    # After the window manager: openbox's title bar keeps its 100 % size.
    echo "Xft.dpi: 192" | xrdb -merge
}
close_screen() {
    python3 "$here/close_window.py" "$window"
    expect_exit "$1: closed"
    if [[ $manager == openbox ]]; then
        e2e_stop_wm
    fi
    kill "$screen_pid"
    wait "$screen_pid" 2>/dev/null
}

# openbox's frame, from the game on a screen where any frame fits.
manager=openbox
open_screen openbox 1200
e2e_start_game env -u GDK_SCALE "$game"
read -r _ _ top bottom <<<"$(poll_change "$E2E_PATIENCE" "" extents)"
close_screen "openbox, measuring its frame ($top above, $bottom below)"
fits=$((898 + top + bottom))

#      manager height the window
cases="openbox  $((fits - 1)) 290x449
       openbox  $fits    580x898
       openbox  940    580x898
       openbox  961    580x898
       none     961    290x449
       none     962    580x898"
while read -r manager height expected; do
    open_screen "$manager" "$height"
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
    close_screen "$what"
done <<<"$cases"

finish
