#!/usr/bin/env bash
# The real game in a real X server, driven as a player would drive it.
#
#   bash tests/e2e/window_test.sh build/src/brivona
#
# ctest runs it so (end_to_end.window_under_xvfb); it starts its own Xvfb (e2e_lib.sh). Needs Xvfb,
# xdotool, xprop, xwininfo, ImageMagick's import and python3. Checks:
#   - without a display the game says so in one line on stderr and fails;
#   - a hostile start (control characters and huge values in DISPLAY, WAYLAND_DISPLAY and
#     SDL_VIDEODRIVER, SDL's drivers that show nothing, four or five open files at most, pad
#     mappings from a FIFO): one line each, the exact line and status;
#   - the window: caption, 290 x 449 client area at (290, 87), fixed size, frame hints, icon
#     name, class, and the blue car as icon;
#   - typed keys reach the game once each: a first key starts the race (the cars leave the start
#     line), "6" and keypad 6 (Num Lock on) each steer one lane, "n" starts a new race;
#   - a click on "Novo (n)" starts a new race (the cars are back on the start line);
#   - closing the window ends the game at once with status 0: the close message of a window
#     manager, and the window destroyed by another client; with openbox installed also Alt+F4.
# What the game shows is read from its pixels (scene.py); every wait polls with a deadline.

set -uo pipefail

: "${1:?usage: window_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
work=$E2E_WORK
caption="                   Brivona" # 19 spaces
start_line="1 1 1 1 1 1 1"          # every car's body begins in row 1: all seven at Top 0

scene() { python3 "$here/scene.py" "$window" "$@"; }

start_game() { e2e_start_game "$game"; }


# --- Without a display ------------------------------------------------------------------------

free_display=""
for n in $(seq 90 199); do
    # A server may also listen only on the abstract socket (one in another chroot, say).
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]] && ! grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; then
        free_display=":$n"
        break
    fi
done
for setting in "unset" "$free_display"; do
    if [[ $setting == unset ]]; then
        env -u DISPLAY -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY timeout 10 "$game" >"$work/stdout" 2>"$work/stderr"
    else
        env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY="$setting" timeout 10 "$game" >"$work/stdout" 2>"$work/stderr"
    fi
    status=$?
    what="DISPLAY $setting"
    if ((status != 0 && status != 124)); then pass "$what: fails (status $status)"; else fail "$what: status $status"; fi
    expect "$what: one line on stderr" 1 "$(wc -l <"$work/stderr")"
    if grep -q "^brivona: cannot open a window" "$work/stderr"; then
        pass "$what: says why: $(cat "$work/stderr")"
    else
        fail "$what: stderr is '$(cat "$work/stderr")'"
    fi
    expect "$what: nothing on stdout" "" "$(cat "$work/stdout")"
done

# --- A hostile start: the environment and the limits --------------------------------------------

e2e_start_xvfb 1024x768x24
export XDG_RUNTIME_DIR=$E2E_WORK/runtime # libwayland says a line of its own without one
mkdir -m 700 "$XDG_RUNTIME_DIR"

# hostile_start WHAT STATUS LINE LIMIT [VAR=VALUE...]: the game started with the environment's
# VARs and at most LIMIT open files ("-": no limit) says LINE alone on stderr. With STATUS 1 it
# ends so by itself, with nothing on stdout; with STATUS 0 it plays on, and a close ends it so.
hostile_start()
{
    local what=$1 status=$2 line=$3 limit=$4
    shift 4
    (
        # Only standard input and output and error open, as a terminal would start it.
        for fd in /proc/$BASHPID/fd/*; do
            n=${fd##*/}
            ((n > 2)) && eval "exec $n>&-"
        done
        [[ $limit == - ]] || ulimit -n "$limit"
        exec env "$@" "$game"
    ) >"$E2E_WORK/stdout.hostile" 2>"$E2E_WORK/stderr.hostile" &
    pid=$!
    e2e_track "$pid"
    game_stderr=$E2E_WORK/stderr.hostile
    if ((status == 0)); then
        e2e_wait_for_window "$pid"
        [[ -n $window ]] && python3 "$here/close_window.py" "$window"
    fi
    if ! wait_for "$E2E_PATIENCE" eval '! kill -0 "$pid" 2>/dev/null'; then
        fail "$what: the game still runs"
        kill -9 "$pid"
        return
    fi
    wait "$pid"
    expect "$what: status" "$status" "$?"
    expect "$what: the line" "$line" "$(cat "$game_stderr")"
    expect "$what: nothing on stdout" "" "$(cat "$E2E_WORK/stdout.hostile")"
}

long=$(printf 'a%.0s' {1..5000})
cut="$(printf 'a%.0s' {1..80})"
mkfifo "$E2E_WORK/fifo"
x=$DISPLAY
cannot="brivona: cannot open a window"
hostile_start "DISPLAY with control characters" 1 \
    "$cannot: cannot connect to the X display \"\\x1B[2J:99\\nx\"" - DISPLAY=$'\x1b[2J:99\nx'
hostile_start "DISPLAY of 5,000 characters" 1 "$cannot: cannot connect to the X display \"$cut\"... (5000 bytes)" - \
    DISPLAY="$long"
hostile_start "WAYLAND_DISPLAY with a title sequence" 1 \
    "$cannot: cannot connect to the Wayland display \"\\x1B]0;owned\\x07\" (wayland not available)" - \
    -u DISPLAY WAYLAND_DISPLAY=$'\x1b]0;owned\x07'
hostile_start "SDL_VIDEODRIVER with a title sequence" 1 \
    "$cannot with SDL_VIDEODRIVER=x\\x1B]0;owned\\x07: x\\x1B]0;owned\\x07 not available" - \
    SDL_VIDEODRIVER=$'x\x1b]0;owned\x07'
for driver in dummy offscreen evdev; do
    hostile_start "SDL_VIDEODRIVER=$driver" 1 \
        "$cannot with SDL_VIDEODRIVER=$driver: SDL's \"$driver\" driver shows nothing" - SDL_VIDEODRIVER=$driver
done
if ((${WINDOW_SANITIZED:-0})); then
    echo "note: a sanitizer's runtime opens files of its own: no limit on open files tried"
else
    hostile_start "four open files at most" 1 "$cannot: cannot connect to the X display \"$x\" (the process has run \
out of file descriptors: it may have 4 open at once, ulimit -n)" 4
    hostile_start "five open files at most" 0 "brivona: the window has no caption: Xlib could not read its locale \
files (the process has run out of file descriptors: it may have 5 open at once, ulimit -n)" 5
fi
hostile_start "pad mappings from a FIFO" 0 "brivona: cannot read the pad mappings of \
SDL_GAMECONTROLLERCONFIG_FILE=\"$E2E_WORK/fifo\": it is not a regular file" - SDL_GAMECONTROLLERCONFIG_FILE="$E2E_WORK/fifo"

# --- The window -------------------------------------------------------------------------------

start_game
geometry=$(xwininfo -id "$window")
expect "client area" "290x449" "$(awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}' <<<"$geometry")"
expect "position (no window manager: the frame is the client area)" "290,87" \
    "$(awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x "," y}' <<<"$geometry")"
expect "caption" "WM_NAME = \"$caption\"" "$(xprop -id "$window" -notype WM_NAME)"
expect "UTF-8 caption" "_NET_WM_NAME = \"$caption\"" "$(xprop -id "$window" -notype _NET_WM_NAME)"
expect "icon name" "WM_ICON_NAME = \"Brivona v1.0\"" "$(xprop -id "$window" -notype WM_ICON_NAME)"
expect "window class" "WM_CLASS = \"Brivona v1.0\", \"Brivona v1.0\"" "$(xprop -id "$window" -notype WM_CLASS)"
# Functions move and close only; decorations border, title and system menu.
expect "frame hints" "_MOTIF_WM_HINTS = 0x3, 0x24, 0x1a, 0x0, 0x0" "$(xprop -id "$window" -notype _MOTIF_WM_HINTS)"
size_hints=$(xprop -id "$window" WM_NORMAL_HINTS)
if grep -q "minimum size: 290 by 449" <<<"$size_hints" && grep -q "maximum size: 290 by 449" <<<"$size_hints"; then
    pass "not resizable"
else
    fail "size hints: $size_hints"
fi
expect "a main window, nobody's transient" "WM_TRANSIENT_FOR:  not found." "$(xprop -id "$window" WM_TRANSIENT_FOR)"
expect "icon" "car" "$(scene icon)"

# --- Keys and the click -----------------------------------------------------------------------

expect "start scene: the cars on the start line" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"
expect "start scene: the player in lane 4" 4 "$(poll "$E2E_PATIENCE" 4 scene player)"

xdotool windowfocus --sync "$window"
# The first key only starts the race, the second steers: both long before a car can come down.
xdotool key s 6
expect "\"6\" steers one lane" 5 "$(poll_change "$E2E_PATIENCE" 4 scene player)"
moved=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
if [[ $moved != "$start_line" ]]; then pass "the race runs: $moved"; else fail "the cars never moved"; fi

xdotool mousemove --window "$window" 240 391 click 1
expect "a click on \"Novo (n)\" brings the cars back" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"
expect "the new race keeps the player's lane" 5 "$(scene player)"

xdotool key Num_Lock
xdotool key s KP_6
expect "keypad 6 with Num Lock on steers one lane" 6 "$(poll_change "$E2E_PATIENCE" 5 scene player)"
moved=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
if [[ $moved != "$start_line" ]]; then pass "the race runs again"; else fail "the cars never moved"; fi
xdotool key n
expect "\"n\" brings the cars back" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"

# --- Closing ----------------------------------------------------------------------------------

python3 "$here/close_window.py" "$window"
expect_exit "closed by the window manager's close message"

start_game
xdotool windowfocus --sync "$window"
xdotool key s
poll_change "$E2E_PATIENCE" "$start_line" scene cars >/dev/null
xdotool windowclose "$window"
expect_exit "window destroyed by another client during a race"

if command -v openbox >/dev/null; then
    e2e_start_wm openbox
    start_game
    frame=$(xwininfo -id "$(xwininfo -tree -id "$window" | awk '/Parent window id/{print $4}')")
    expect "openbox: the frame's corner" "290,87" \
        "$(awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x "," y}' <<<"$frame")"
    expect "openbox: client area" "290x449" \
        "$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
    xdotool windowactivate --sync "$window"
    xdotool key s
    # With every core busy, openbox now and then lets a press of its binding pass unanswered while
    # the game has the focus and still answers a close message: press again until it ends.
    presses=0
    until ! kill -0 "$pid" 2>/dev/null || ((presses == 10)); do
        xdotool key alt+F4
        presses=$((presses + 1))
        deadline=$((SECONDS + 5))
        while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
            sleep 0.05
        done
    done
    pass "openbox: Alt+F4 pressed $presses time(s)"
    expect_exit "openbox: Alt+F4"
    e2e_stop_wm
fi

finish
