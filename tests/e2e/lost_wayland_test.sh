#!/usr/bin/env bash
# The Wayland compositor goes away under the running game, mid-race: the game says so in its own
# line,
#   brivona: lost the connection to the Wayland display "SOCKET"
# and nothing else, and ends with status 1, as on X11: never with status 0, as after a close.
# Weston, nested in a private Xvfb, is killed with SIGKILL, SIGTERM (it ends its clients' connections
# itself) and SIGSEGV (its crash handler runs first). With a variant of the game (a test's), once
# more with it, under SIGKILL: its line carries its own name, as all its lines do.
#
#   bash tests/e2e/lost_wayland_test.sh build/src/brivona build/src/replay/brivona-replay \
#       [build/tests/brivona-refused-timer]

set -uo pipefail

usage="usage: lost_wayland_test.sh PATH_TO_BRIVONA PATH_TO_BRIVONA_REPLAY [PATH_TO_A_VARIANT]"
: "${1:?$usage}"
game=$(realpath "$1")
: "${2:?$usage}"
replay=$(realpath "$2")
variant=${3:+$(realpath "$3")}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
work=$E2E_WORK
start_line="1 1 1 1 1 1 1"

e2e_start_xvfb 1000x800x24
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff204060\n' >"$work/weston.ini"
printf 'shot %s\n' "$work/start.png" | "$replay" >/dev/null || fail "the replay tool makes no shot of the start scene"

game_ended() { ! kill -0 "$pid" 2>/dev/null; }
# park: the pointer into Weston's output and out again, to the screen's corner beyond it: once it
# has left, Weston draws no cursor over what is compared (before it ever came in, it draws one in
# the middle; and the last round's pointer may be where this round's output is).
park() { xdotool mousemove --window "$output" 2 2 sleep 0.1 mousemove 995 795 sleep 0.1; }
weston_ready() { [[ -S $XDG_RUNTIME_DIR/$socket ]] && output=$(xdotool search --class "Weston Compositor" | head -n 1); }

# shown: the start scene in Weston's output; sets x and y, its corner.
shown()
{
    import -window "$output" "$work/screen.png" 2>/dev/null || return 1
    local at
    at=$(python3 "$here/pictures.py" find "$work/screen.png" "$work/start.png")
    [[ $at != none ]] || return 1
    x=${at%,*}
    y=${at#*,}
}

cars()
{
    import -window "$output" "$work/screen.png"
    convert "$work/screen.png" -crop "290x449+$x+$y" +repage "$work/client.png"
    python3 "$here/scene.py" "$work/client.png" cars
}

key_starts_race()
{
    xdotool key s
    [[ $(poll_change 2 "$start_line" cars) != "$start_line" ]]
}

# stop_both: the game and Weston of a round that failed part way, so that the next round starts clean.
stop_both()
{
    kill -9 "$pid" "$weston_pid" 2>/dev/null
    wait "$pid" "$weston_pid" 2>/dev/null
}

# The output window of a Weston that has ended goes when the X server has seen its client go: the
# next round must not take it for the new one's.
no_output_window() { [[ -z $(xdotool search --class "Weston Compositor" 2>/dev/null) ]]; }

# Each round: the signal Weston gets, and the program it runs.
signals=(KILL TERM SEGV)
programs=("$game" "$game" "$game")
if [[ -n $variant ]]; then
    signals+=(KILL)
    programs+=("$variant")
fi
for round in "${!signals[@]}"; do
    signal=${signals[$round]}
    program=${programs[$round]}
    name=$(basename "$program")
    label="SIG$signal"
    [[ $program == "$game" ]] || label+=" ($name)"
    wait_for "$E2E_PATIENCE" no_output_window || fail "an ended Weston's output window stays"
    round=$((round + 1))
    socket="brivona-lost-$round-$signal"
    weston --backend=x11-backend.so --use-pixman --config="$work/weston.ini" --socket="$socket" \
        --width=800 --height=700 >"$work/weston.log" 2>&1 &
    weston_pid=$!
    e2e_track "$weston_pid"
    if ! wait_for "$E2E_PATIENCE" weston_ready; then
        fail "$label: Weston did not start: $(tail -n 3 "$work/weston.log")"
        kill -9 "$weston_pid" 2>/dev/null
        continue
    fi
    park
    game_stderr=$work/stderr.$round
    env -u DISPLAY WAYLAND_DISPLAY="$socket" "$program" >"$work/stdout" 2>"$game_stderr" &
    pid=$!
    e2e_track "$pid"
    if ! wait_for "$E2E_PATIENCE" shown; then
        fail "$label: the game never shows in Weston's output: $(cat "$game_stderr")"
        stop_both
        continue
    fi
    # A click on the road gives the game the keyboard (it does nothing else there); a key that
    # came before the focus is typed again: once the race runs, "s" does nothing.
    xdotool windowfocus --sync "$output"
    xdotool mousemove --window "$output" $((x + 150)) $((y + 200)) click 1
    if wait_for "$E2E_PATIENCE" key_starts_race; then pass "$label: the race runs"; else fail "$label: no race"; fi
    kill -s "$signal" "$weston_pid"
    if ! wait_for "$E2E_PATIENCE" game_ended; then
        fail "$label: the game still runs after Weston has gone"
        stop_both
        continue
    fi
    wait "$pid"
    expect "$label: exit status" 1 "$?"
    expect "$label: the game's own line, alone" \
        "$name: lost the connection to the Wayland display \"$socket\"" "$(cat "$game_stderr")"
    kill -9 "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
done
finish
