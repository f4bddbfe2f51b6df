#!/usr/bin/env bash
# The error box in a real X server, over a running race: the game with one refused timer on
# demand (refused_timer_game.cpp: "8" during a race is refused). Checks:
#   - the box is a small window of the game's own: caption "Brivona v1.0", transient for the main
#     window, a dialog to the window manager, the classic look (grey face, stop sign, black text
#     and button frame); the game starts no other process for it;
#   - beneath it the lane timers keep ticking and the main window keeps repainting (its cars move);
#   - the main window takes no input meanwhile ("n" typed, "Novo (n)" clicked: no new race);
#   - it closes with Enter, Esc, Space and a click on OK, and the main window takes input again;
#   - killed while the box is up, the game leaves nothing behind;
#   - under openbox the box comes up over the main window, centred on it.
#
#   bash tests/e2e/error_box_test.sh build/tests/brivona-refused-timer
#
#   - at 200 % (Xft.dpi 192) the box is drawn twice as big, each pixel a 2 x 2 block of the 100 %
#     box's, and a click on OK at its doubled place closes it.
# The game runs with a fixed seed, in a race whose start lane's car never moves: no crash ends the
# race beneath the box, however late the box comes up. With ERROR_BOX_SHOT=FILE it also saves a
# screenshot of the box over the race under openbox, with ERROR_BOX_SHOT_200=FILE one of the whole
# screen at 200 %. It starts its own Xvfb (e2e_lib.sh); every wait polls with a deadline.

set -uo pipefail

: "${1:?usage: error_box_test.sh PATH_TO_BRIVONA_REFUSED_TIMER}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"

start_line="1 1 1 1 1 1 1"

scene() { python3 "$here/scene.py" "$window" "$@"; }
box_window() { xdotool search --all --onlyvisible --pid "$pid" --name '^Brivona v1\.0$' 2>/dev/null | head -n 1; }
box_count() { xdotool search --all --onlyvisible --pid "$pid" --name '^Brivona v1\.0$' 2>/dev/null | wc -l; }
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2}
                             /Height:/{h=$2} END{print x, y, w, h}'
}

# open_box: a race, then the refused shift up; sets $box.
open_box()
{
    activate "$window"
    if [[ $(scene cars) != "$start_line" ]]; then # "n" while the race waits would start it
        xdotool key n
        poll "$E2E_PATIENCE" "$start_line" scene cars >/dev/null
    fi
    # The race starts, and at once the shifts up, long before any crash. The interval a refused
    # timer was asked for stays assigned, and assigning it again changes nothing: one of the two
    # shifts is refused, and a second "8" after a refusal goes to the box.
    xdotool key s 8 8
    expect "the refused timer brings up one box" 1 "$(poll "$E2E_PATIENCE" 1 box_count)"
    box=$(box_window)
}

# expect_box_closes HOW: the box goes, and the main window takes input again ("n": a new race).
expect_box_closes()
{
    expect "$1 closes the box" 0 "$(poll "$E2E_PATIENCE" 0 box_count)"
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key n
    expect "after $1 the main window takes input again" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"
}

# --- Without a window manager ----------------------------------------------------------------

e2e_start_xvfb 1024x768x24 -noreset # closes leave no client: no reset between games
e2e_start_game "$game" "$E2E_SEED_RIGHT_LANES_STILL"
open_box
# The race runs on beneath the box: lanes 1 to 3 keep falling and coming back.
before=$(scene cars)
moved=$(poll_change "$E2E_PATIENCE" "$before" scene cars)
if [[ $moved != "$before" ]]; then pass "the cars move beneath the box: $before -> $moved"; else
    fail "nothing moves beneath the box (cars: $before; crashed: $(scene crashed))"; fi
# Moved off the road (no window manager: the box goes where it is put), it leaves no copy behind.
xdotool windowmove "$box" 650 300
# The game shows a few pixels of the box's grey of its own (the check box's frame); a copy of the
# box would be thousands.
box_traces() { (($(python3 "$here/error_box.py" "$window" face) < 1000)) && echo none || echo some; }
expect "moved away, the box leaves no trace on the main window" none "$(poll "$E2E_PATIENCE" none box_traces)"
expect "the box's caption" "WM_NAME = \"Brivona v1.0\"" "$(xprop -id "$box" -notype WM_NAME)"
expect "the box is transient for the main window" "$(printf 'WM_TRANSIENT_FOR: window id # 0x%x' "$window")" \
    "$(xprop -id "$box" -notype WM_TRANSIENT_FOR)"
expect "a dialog to the window manager" "_NET_WM_WINDOW_TYPE = _NET_WM_WINDOW_TYPE_DIALOG" \
    "$(xprop -id "$box" -notype _NET_WM_WINDOW_TYPE)"
read -r _ _ box_w box_h < <(geometry_of "$box")
if ((box_w >= 100 && box_w <= 290 && box_h >= 70 && box_h <= 120)); then pass "a small window: ${box_w}x$box_h"; else
    fail "the box is ${box_w}x$box_h"; fi
expect "the classic look" classic "$(poll "$E2E_PATIENCE" classic python3 "$here/error_box.py" "$box" look)"
expect "no process of its own for the box" "" "$(pgrep -P "$pid")"

# Typed into the main window (where the keyboard stays without a window manager) and clicked on
# it: "n" and "Novo (n)" do nothing, Enter reaches the box. Once the box is gone, all three have
# been handled, in order: the cars must not be back on the start line.
xdotool windowfocus --sync "$window"
xdotool key n
xdotool mousemove --window "$window" 240 391 click 1
expect "the box is still up after \"n\" and the click" 1 "$(box_count)"
xdotool key Return
expect "Enter typed into the main window closes the box" 0 "$(poll "$E2E_PATIENCE" 0 box_count)"
after=$(scene cars)
if [[ $after != "$start_line" ]]; then pass "no new race from the main window while the box was up: $after"; else
    fail "\"n\" or the click on \"Novo (n)\" reached the main window while the box was up"; fi
expect_box_closes "Enter"

open_box
xdotool windowfocus --sync "$box"
xdotool key Escape
expect_box_closes "Esc"

open_box
xdotool windowfocus --sync "$box"
xdotool key space
expect_box_closes "Space"

open_box
read -r ok_x ok_y < <(python3 "$here/error_box.py" "$box" ok)
xdotool mousemove --window "$box" "$ok_x" "$ok_y" click 1
expect_box_closes "a click on OK"

open_box
expect "the box up again, still no process of its own" "" "$(pgrep -P "$pid")"
kill -TERM "$pid"
ended() { ! kill -0 "$pid" 2>/dev/null; }
deadline=$((SECONDS + E2E_PATIENCE))
until ended || ((SECONDS >= deadline)); do sleep 0.05; done
if ended; then pass "killed while the box is up, the game ends and nothing is left"; else
    fail "the game outlives SIGTERM"; fi
wait "$pid"
expect "killed: exit status" 0 "$?"
expect "nothing on stderr" "" "$(cat "$E2E_WORK/stderr")"

# --- Under openbox ---------------------------------------------------------------------------

if command -v openbox >/dev/null; then
    e2e_start_wm openbox
    under_wm=1
    e2e_start_game "$game" "$E2E_SEED_RIGHT_LANES_STILL"
    open_box
    read -r main_x main_y main_w main_h < <(geometry_of "$window")
    read -r box_x box_y box_w box_h < <(geometry_of "$box")
    centre_dx=$((box_x + box_w / 2 - main_x - main_w / 2))
    centre_dy=$((box_y + box_h / 2 - main_y - main_h / 2))
    if ((centre_dx * centre_dx <= 4 && centre_dy * centre_dy <= 400)); then pass "openbox: the box is centred on the window"; else
        fail "openbox: the box's centre is off by $centre_dx, $centre_dy"; fi
    expect "openbox: the box has the keyboard" "$box" "$(poll "$E2E_PATIENCE" "$box" xdotool getactivewindow)"
    before=$(scene cars)
    poll_change "$E2E_PATIENCE" "$before" scene cars >/dev/null
    if [[ -n ${ERROR_BOX_SHOT:-} ]]; then
        e2e_import -window root -crop 420x560+230+40 +repage "$ERROR_BOX_SHOT"
        echo "saved $ERROR_BOX_SHOT"
    fi
    active_box() { [[ $(xdotool getactivewindow) == "$box" ]] && e2e_import -window "$box" "$E2E_WORK/box1.png"; }
    wait_for 10 active_box || fail "openbox: no picture of the active box"
    read -r ok_x ok_y < <(python3 "$here/error_box.py" "$box" ok)
    xdotool key Return
    expect_box_closes "openbox: Enter"
    e2e_stop_wm

    # --- At 200 %, under openbox: the box doubled as the main window is, pixel for pixel -------
    e2e_start_xvfb 1280x1024x24 -noreset
    echo "Xft.dpi: 192" | xrdb -merge
    e2e_start_wm openbox
    e2e_start_game env -u GDK_SCALE "$game"
    read -r _ _ main_w main_h < <(geometry_of "$window")
    expect "200 %: the main window doubled" "580 898" "$main_w $main_h"
    scene() { e2e_import -window "$window" "$E2E_WORK/main2.png" && convert "$E2E_WORK/main2.png" -sample 50% \
        "$E2E_WORK/main1.png" && python3 "$here/scene.py" "$E2E_WORK/main1.png" "$@"; }
    open_box
    read -r _ _ box2_w box2_h < <(geometry_of "$box")
    expect "200 %: the box twice its size" "$((2 * box_w)) $((2 * box_h))" "$box2_w $box2_h"
    doubled_box() {
        [[ $(xdotool getactivewindow) == "$box" ]] && e2e_import -window "$box" "$E2E_WORK/box2.png" 2>/dev/null &&
            python3 "$here/pictures.py" scaled "$E2E_WORK/box2.png" "$E2E_WORK/box1.png" 2
    }
    expect "200 %: every pixel of the box is the 100 % box's pixel doubled" same "$(poll 10 same doubled_box)"
    if [[ -n ${ERROR_BOX_SHOT_200:-} ]]; then
        e2e_import -window root "$ERROR_BOX_SHOT_200"
        echo "saved $ERROR_BOX_SHOT_200"
    fi
    xdotool mousemove --window "$box" $((2 * ok_x)) $((2 * ok_y)) click 1
    expect_box_closes "200 %: a click on OK at its doubled place"
    e2e_stop_wm
fi
finish
