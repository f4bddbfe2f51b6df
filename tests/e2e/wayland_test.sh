#!/usr/bin/env bash
# The real game on Wayland, under Weston nested in a private Xvfb through Weston's X11 backend
# (its headless backend has no input device, and SDL 2.26 crashes in SDL_Init then).
#
#   bash tests/e2e/wayland_test.sh build/tests/brivona-seeded build/src/replay/brivona-replay \
#       [build/tests/brivona-refused-timer [build/tests/brivona-typed-keys]]
#
# ctest runs it so (end_to_end.wayland_under_weston). Needs Weston, libdecor's cairo plugin (the
# window's frame), Mesa's EGL (SDL draws the window's surface through GLES on Wayland), Xvfb,
# xdotool, ImageMagick and python3. Checks, with SDL_VIDEODRIVER=wayland (DISPLAY still set) and
# with only WAYLAND_DISPLAY (no X display: the game picks Wayland itself):
#   - the start scene shows, pixel for pixel the replay tool's shot of it, in Weston's output;
#   - typed keys reach the game: a first key starts the race, "6" steers one lane; a click on
#     "Novo (n)" brings the cars back to the start line;
#   - a click on the frame's close button ends the game with status 0 and nothing on stderr;
#   - the app id is the desktop entry's name, "brivona";
#   - with the refused-timer game, the error box is a child of the main window (set_parent in the
#     protocol), shown wholly on the output;
#   - with brivona-typed-keys given, keys as on Windows: Ctrl+Space types a space (32) and
#     toggles the check box, the left Alt and the Windows key with a key give nothing, Ctrl+A
#     gives 1 (dead keys are SDL's own on Wayland: its composing is left as it is);
# and at an output scale of 2, each pixel of the start scene is a 2 x 2 block, and a click on
# "Novo (n)" where the output shows it starts a new race.
# Weston places windows at random, so the game is found in the output by its pixels. The game is
# the real one with a fixed seed (seeded_game.cpp), in a race whose lanes 4 to 7 never move: the
# player steered from the start lane to lane 5 meets no car.

set -uo pipefail

: "${1:?usage: wayland_test.sh PATH_TO_BRIVONA_SEEDED PATH_TO_BRIVONA_REPLAY}"
game=$(realpath "$1")
: "${2:?usage: wayland_test.sh PATH_TO_BRIVONA_SEEDED PATH_TO_BRIVONA_REPLAY}"
replay=$(realpath "$2")
refused_game=${3:+$(realpath "$3")}
typed_keys=${4:+$(realpath "$4")}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
work=$E2E_WORK
start_line="1 1 1 1 1 1 1"
title_bar=24 # libdecor's frame above the client area; its close button 17 pixels from the right

e2e_start_xvfb 1400x1200x24
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff204060\n' >"$work/weston.ini"

printf 'shot %s\n' "$work/start.png" | "$replay" >/dev/null || fail "the replay tool makes no shot of the start scene"
convert "$work/start.png" -scale 200% "$work/start2x.png"

# start_weston SCALE WIDTH HEIGHT: a Weston of its own (socket $socket, output window $output of
# WIDTH x HEIGHT desktop pixels, each SCALE device pixels wide), once its shell has painted.
start_weston()
{
    socket="brivona-e2e-$1"
    weston --backend=x11-backend.so --use-pixman --config="$work/weston.ini" --socket="$socket" \
        --width="$2" --height="$3" --scale="$1" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    e2e_track "$weston_pid"
    local deadline=$((SECONDS + E2E_PATIENCE))
    output=""
    while ((SECONDS < deadline)) && kill -0 "$weston_pid" 2>/dev/null; do
        output=$(xdotool search --class "Weston Compositor" 2>/dev/null | head -n 1)
        if [[ -n $output && -S $XDG_RUNTIME_DIR/$socket ]] &&
            [[ $(e2e_import -window "$output" -crop "1x1+5+$(($3 * $1 - 5))" -depth 8 txt:- 2>/dev/null |
                grep -o '#[0-9A-F]\{6\}') == "#204060" ]]; then # a corner the pointer never visits
            park
            return
        fi
        sleep 0.1
    done
    if kill -0 "$weston_pid" 2>/dev/null; then
        echo "FAILED: Weston runs but never showed its shell"
    else
        echo "FAILED: Weston ended before it was ready"
        echo "  the X display $DISPLAY: $(xdpyinfo 2>&1 | head -n 2 | tr '\n' ' ')"
    fi
    echo "  its output:"
    sed 's/^/  | /' "$work/weston.log"
    exit 1
}

stop_weston()
{
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
}

# run_game ENV...: the game under `env ENV...`, its output in $work; sets pid and game_stderr.
run_game()
{
    game_stderr="$work/stderr"
    env "$@" "$game" "$E2E_SEED_RIGHT_LANES_STILL" >"$work/stdout" 2>"$game_stderr" &
    pid=$!
    e2e_track "$pid"
}

# locate SHOT: polls Weston's output until SHOT shows in it; sets x and y (its top-left corner).
locate()
{
    local deadline=$((SECONDS + E2E_PATIENCE)) at=none
    while [[ $at == none ]] && kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
        e2e_import -window "$output" "$work/screen.png"
        at=$(python3 "$here/pictures.py" find "$work/screen.png" "$1")
        [[ $at != none ]] || sleep 0.1
    done
    if [[ $at == none ]]; then
        return 1
    fi
    x=${at%,*}
    y=${at#*,}
}

# client: the client area as Weston shows it now, at its $scale halved back, as a file scene.py
# reads.
scale=1
client()
{
    e2e_import -window "$output" "$work/screen.png"
    convert "$work/screen.png" -crop "$((290 * scale))x$((449 * scale))+$x+$y" +repage -sample $((100 / scale))% \
        "$work/client.png"
    echo "$work/client.png"
}

scene() { python3 "$here/scene.py" "$(client)" "$@"; }
check_box() { python3 "$here/check_box.py" "$(client)" "$@"; }

# park: the pointer into Weston's output and out of it again: once it has left, Weston draws no
# cursor over what is compared (before it ever came in, it draws one in the middle).
park() { xdotool mousemove --window "$output" 2 2 sleep 0.1 mousemove 1390 1190 sleep 0.1; }

# click X Y: a left click at the output's (X, Y), the pointer coming in from a corner; then park.
click()
{
    xdotool mousemove --window "$output" 1 1 sleep 0.1 mousemove --window "$output" "$1" "$2" sleep 0.1 click 1
    park
}


start_weston 1 800 900
for way in "SDL_VIDEODRIVER=wayland" "no X display"; do
    if [[ $way == "no X display" ]]; then
        run_game -u DISPLAY -u SDL_VIDEODRIVER WAYLAND_DISPLAY="$socket"
    else
        run_game SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$socket"
    fi
    if ! locate "$work/start.png"; then
        fail "$way: the start scene never shows in Weston's output"
        echo "  the game's stderr:"
        sed 's/^/  | /' "$work/stderr"
        cp "$work/screen.png" "${E2E_KEEP:-$work}/wayland_failed.png" 2>/dev/null
        kill "$pid" 2>/dev/null
        continue
    fi
    pass "$way: the start scene shows, pixel for pixel the replay's shot, at $x,$y"
    if ((y < title_bar)); then
        fail "$way: the frame is above the output ($x,$y): its close button cannot be reached"
    fi
    cp "$work/screen.png" "${E2E_KEEP:-$work}/wayland_start.png" 2>/dev/null

    xdotool windowfocus --sync "$output"
    xdotool key s 6
    expect "$way: \"6\" steers one lane" 5 "$(poll_change "$E2E_PATIENCE" 4 scene player)"
    moved=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
    if [[ $moved != "$start_line" && $moved == *" 1 1 1 1" ]]; then pass "$way: the race runs: $moved"; else
        fail "$way: not the seeded race, lanes 1 to 3 moving and 4 to 7 standing: $moved"
        cp "$work/screen.png" "${E2E_KEEP:-$work}/wayland_race_failed.png" 2>/dev/null
    fi
    click $((x + 240)) $((y + 391))
    expect "$way: a click on \"Novo (n)\" brings the cars back" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"

    click $((x + 290 - 17)) $((y - title_bar / 2))
    expect_exit "$way: the frame's close button"
done

# The app id, from the requests the game sends (Wayland's own debug output).
run_game SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client
if locate "$work/start.png"; then
    expect "app id" 'set_app_id("brivona")' "$(grep -o 'set_app_id("[^"]*")' "$work/stderr" | sort -u)"
else
    fail "the game with WAYLAND_DEBUG shows nothing"
fi
kill -TERM "$pid"
wait "$pid"

# The error box (the game with a refused timer): a child of the main window, on the output. Where
# a child goes is the compositor's choice (Weston places it as it places any window).
if [[ -n $refused_game ]]; then
    real_game=$game
    game=$refused_game
    run_game SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client
    if locate "$work/start.png"; then
        xdotool windowfocus --sync "$output"
        xdotool key s 8 8 # the race, and a refused shift up
        box_on_output() {
            e2e_import -window "$output" "$work/screen.png" && python3 "$here/error_box.py" "$work/screen.png" bounds
        }
        bounds=$(poll_change "$E2E_PATIENCE" none box_on_output)
        if [[ $bounds == none ]]; then
            fail "the error box never shows in Weston's output"
        else
            cp "$work/screen.png" "${E2E_KEEP:-$work}/wayland_error_box.png" 2>/dev/null
            read -r box_x box_y box_w box_h <<<"$bounds"
            # libwayland 1.21 (Debian 12) logs an object as xdg_toplevel@N, 1.23 (Debian 13) as xdg_toplevel#N.
            parented=$(grep -c 'xdg_toplevel[@#][0-9]*\.set_parent(xdg_toplevel[@#][0-9]' "$work/stderr")
            if ((parented > 0)); then pass "the box is made a child of the main window (set_parent)"; else
                fail "the box is not tied to the main window: no set_parent with a parent in the protocol"; fi
            if ((box_y >= title_bar && box_x >= 0 && box_x + box_w <= 800 && box_y + box_h <= 900)); then
                pass "the box and its title bar lie on the output ($bounds)"
            else
                fail "the box lies partly off the output: face at $bounds"
            fi
        fi
    else
        fail "the game with a refused timer shows nothing on Wayland"
    fi
    kill -TERM "$pid"
    wait "$pid"
    game=$real_game
fi
if [[ -n $typed_keys ]]; then
    game_under_test=$game
    game=$typed_keys
    run_game SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$socket"
    game=$game_under_test
    if locate "$work/start.png"; then
        checked=$(check_box checked)
        xdotool windowfocus --sync "$output"
        xdotool key ctrl+space alt+n alt+6 super+a super+6 ctrl+a z
        deadline=$((SECONDS + E2E_PATIENCE))
        until grep -q '^122 ' "$work/stdout" || ((SECONDS >= deadline)); do sleep 0.05; done
        expect "keys on Wayland: Ctrl+Space, Alt+n, Alt+6, Super+a, Super+6, Ctrl+A, z" "32 1 122" \
            "$(awk '{printf "%s%s", (NR > 1 ? " " : ""), $1}' "$work/stdout")"
        toggled=yes
        [[ $checked == yes ]] && toggled=no
        expect "keys on Wayland: Ctrl+Space toggles the check box" "$toggled" \
            "$(poll "$E2E_PATIENCE" "$toggled" check_box checked)"
    else
        fail "keys on Wayland: the start scene never shows"
    fi
    kill -TERM "$pid"
    wait "$pid"
fi
stop_weston

# At 200 %: SDL makes the buffer at the output's scale from the same surface, pixel for pixel.
start_weston 2 640 560
run_game SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$socket"
if locate "$work/start2x.png"; then
    pass "at an output scale of 2, each pixel of the start scene is a 2 x 2 block (at $x,$y)"
    cp "$work/screen.png" "${E2E_KEEP:-$work}/wayland_scale2.png" 2>/dev/null
    scale=2
    xdotool windowfocus --sync "$output"
    xdotool key s
    moved=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
    if [[ $moved != "$start_line" ]]; then pass "at 2: the race runs: $moved"; else fail "at 2: the cars never moved"; fi
    click $((x + 2 * 240)) $((y + 2 * 391)) # the output's pixels; the game's positions stay its own
    expect "at 2: a click on \"Novo (n)\" brings the cars back" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"
else
    fail "at an output scale of 2 the start scene does not show doubled"
    cp "$work/screen.png" "${E2E_KEEP:-$work}/wayland_scale2_failed.png" 2>/dev/null
fi
kill -TERM "$pid"
wait "$pid"
stop_weston

finish
