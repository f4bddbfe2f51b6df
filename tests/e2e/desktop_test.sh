#!/usr/bin/env bash
# The real game on a small desktop set to 200 %: a 1280 x 1024 screen with Xft.dpi 192, openbox
# and the tint2 panel (its taskbar at the bottom, which the window must stay clear of).
#
#   bash tests/e2e/desktop_test.sh build/src/brivona build/src/replay/brivona-replay
#
# ctest runs it (end_to_end.desktop_at_200_percent). Needs Xvfb, xrdb, openbox, tint2, xdotool, xmessage,
# xwininfo, xprop, ImageMagick and python3. Checks:
#   - the window is drawn at 200 % and the whole of it, frame included, lies on the work area
#     (the screen above the panel), moved up from its doubled position, which would end below the
#     screen; the screen shows every pixel of the doubled start scene, the gauge and the check box
#     at the bottom included;
#   - what the desktop names the program by: the caption is the window's name, and the application
#     title its icon name, which openbox passes on as the visible icon name, and its class;
#   - the taskbar's button: of the game's windows in the window manager's client list, the one
#     taskbars list (not skip-taskbar) is named with the application title, iconic, with the
#     window's icon; activating it (as a click on the button does) activates the main window and
#     leaves the entry iconic, and brings the window back once minimised; closing it from the
#     taskbar (_NET_CLOSE_WINDOW) ends the game with status 0.
# E2E_KEEP=DIR keeps the screenshot (desktop_200.png).

set -uo pipefail

: "${1:?usage: desktop_test.sh PATH_TO_BRIVONA PATH_TO_BRIVONA_REPLAY}"
game=$(realpath "$1")
: "${2:?usage: desktop_test.sh PATH_TO_BRIVONA PATH_TO_BRIVONA_REPLAY}"
replay=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
work=$E2E_WORK
caption="                   Brivona"
title="Brivona v1.0"

e2e_start_xvfb 1280x1024x24 -noreset
echo "Xft.dpi: 192" | xrdb -merge
printf 'shot %s\n' "$work/start.png" | "$replay" >/dev/null || fail "the replay tool makes no shot of the start scene"
e2e_start_wm openbox
under_wm=1
tint2 >"$work/tint2.log" 2>&1 &
e2e_track $!
# The panel reserves its strip (a strut), and openbox takes it off the work area.
workarea() { xprop -root -notype _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}'; }
area=$(poll_change "$E2E_PATIENCE" "0 0 1280 1024" workarea)
read -r area_x area_y area_w area_h <<<"$area"
if [[ -z $area_h || $area_h -ge 1024 ]]; then
    fail "tint2's panel never took its strip off the work area (saw '$area'): $(cat "$work/tint2.log")"
    finish
fi
pass "the work area above the panel: $area"

e2e_start_game env -u GDK_SCALE "$game"
# openbox frames the window, then the game moves it: wait for the frame extents and the move.
extents() { xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,; }
frame=$(poll_change "$E2E_PATIENCE" "" extents)
read -r f_left f_right f_top f_bottom <<<"$frame"
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print w, h, x, y}'; }
on_area()
{
    local w h x y
    read -r w h x y <<<"$(geometry)"
    if ((x - f_left >= area_x && y - f_top >= area_y && x + w + f_right <= area_x + area_w &&
        y + h + f_bottom <= area_y + area_h)); then
        echo "on the work area"
    else
        echo "client ${w}x${h} at $x,$y, frame $frame"
    fi
}
expect "the framed window lies wholly on the work area" "on the work area" "$(poll 10 "on the work area" on_area)"
read -r width height left top <<<"$(geometry)"
expect "the client area is 200 %" "580 898" "$width $height"
expect "the frame's left edge stays where it was asked (2 x 290)" 580 "$((left - f_left))"
expect "its bottom edge ends at the work area's" "$((area_y + area_h))" "$((top + height + f_bottom))"

screen_shows_scene()
{
    e2e_import -window root -crop "580x898+$left+$top" +repage "$work/client.png" 2>/dev/null &&
        python3 "$here/pictures.py" scaled "$work/client.png" "$work/start.png" 2
}
expect "the screen shows every pixel of the doubled start scene" same "$(poll 10 same screen_shows_scene)"
e2e_import -window root "$work/desktop_200.png"
[[ -n ${E2E_KEEP:-} ]] && cp "$work/desktop_200.png" "$E2E_KEEP/"

expect "the caption names the window" "_NET_WM_NAME = \"$caption\"" "$(xprop -id "$window" -notype _NET_WM_NAME)"
expect "the application title is its icon name" "_NET_WM_ICON_NAME = \"$title\"" \
    "$(xprop -id "$window" -notype _NET_WM_ICON_NAME)"
expect "which openbox shows as its visible icon name" "_NET_WM_VISIBLE_ICON_NAME = \"$title\"" \
    "$(xprop -id "$window" -notype _NET_WM_VISIBLE_ICON_NAME)"
expect "and the class" "WM_CLASS = \"$title\", \"$title\"" "$(xprop -id "$window" -notype WM_CLASS)"

# What tint2 reads: the window manager's client list, less the skip-taskbar windows, each named
# by its _NET_WM_NAME.
listed_windows()
{
    local w
    for w in $(xprop -root -notype _NET_CLIENT_LIST | sed 's/.*# //; s/,//g'); do
        [[ $(xprop -id "$w" -notype _NET_WM_PID | sed 's/.*= //') == "$pid" ]] || continue
        xprop -id "$w" -notype _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && continue
        echo "$w"
    done
}
entry=$(listed_windows)
expect "one taskbar button for the game" 1 "$(wc -w <<<"$entry")"
expect "named with the application title" "_NET_WM_NAME = \"$title\"" "$(xprop -id "$entry" -notype _NET_WM_NAME)"
expect "the main window is not on the taskbar" yes \
    "$(xprop -id "$window" -notype _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && echo yes)"
wm_state() { xprop -id "$entry" -notype WM_STATE | sed -n 's/.*window state: //p'; }
expect "the button's window stays iconic" Iconic "$(wm_state)"
icon() { xprop -id "$1" _NET_WM_ICON; }
expect "with the window's icon" "$(icon "$window")" "$(icon "$entry" | grep -F -A1000 'Icon (32 x 32)')"

active() { xprop -root -notype _NET_ACTIVE_WINDOW | sed 's/.*# //'; }
# Another window takes the focus, then the button is activated, as a click on it asks.
xmessage -geometry +0+0 "elsewhere" &
e2e_track $!
other=""
wait_for "$E2E_PATIENCE" eval 'other=$(xdotool search --onlyvisible --class Xmessage | head -n 1); [[ -n $other ]]' ||
    fail "xmessage never showed"
xdotool windowactivate "$other" 2>/dev/null
poll 10 "$(printf '0x%x' "$other")" active >/dev/null
xdotool windowactivate "$entry" 2>/dev/null
expect "activating the button activates the main window" "$(printf '0x%x' "$window")" \
    "$(poll 10 "$(printf '0x%x' "$window")" active)"
expect "and the button's window is iconic again" Iconic "$(poll 10 Iconic wm_state)"

# openbox leaves the minimise button that the frame hints ask it to drop (it lets no hint take a
# button away); the minimised window, off the taskbar, comes back through the button.
main_state() { xprop -id "$window" -notype WM_STATE | sed -n 's/.*window state: //p'; }
xdotool windowminimize "$window"
expect "the window minimised" Iconic "$(poll 10 Iconic main_state)"
xdotool windowactivate "$entry" 2>/dev/null
expect "the button brings the minimised window back" Normal "$(poll 10 Normal main_state)"
expect "and makes it the active one" "$(printf '0x%x' "$window")" "$(poll 10 "$(printf '0x%x' "$window")" active)"

python3 "$here/close_window.py" --ask-wm "$entry"
expect_exit "closed from the taskbar"
finish
