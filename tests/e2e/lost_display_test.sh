#!/usr/bin/env bash
# The X server goes away under the running game: the game says so in its own line,
#   brivona: lost the connection to the X display ":N"
# and nothing else, and ends with status 1 within seconds. Once while the race waits (the game
# sleeps with no timer running) and once during a race.
#
#   bash tests/e2e/lost_display_test.sh build/src/brivona
#
# Each phase starts an Xvfb of its own (e2e_lib.sh), which the test then kills.

set -uo pipefail

: "${1:?usage: lost_display_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"

cars_moved() { [[ $(python3 "$here/scene.py" "$window" cars 2>/dev/null) != "1 1 1 1 1 1 1" ]]; }
game_ended() { ! kill -0 "$pid" 2>/dev/null; }


for phase in waiting racing; do
    e2e_start_xvfb
    xvfb_pid=${e2e_pids[-1]} # the server e2e_start_xvfb has just started
    e2e_start_game "$game"
    if [[ $phase == racing ]]; then
        xdotool windowfocus --sync "$window"
        xdotool key s
        wait_for "$E2E_PATIENCE" cars_moved || fail "racing: the race does not start"
    fi
    kill -9 "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    # A killed server leaves its lock and socket behind; they would keep the display number taken.
    rm -f "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"
    if ! wait_for 10 game_ended; then
        fail "$phase: the game still runs 10 s after its X server went away"
        continue
    fi
    wait "$pid"
    expect "$phase: exit status" 1 "$?"
    expect "$phase: the game's own line, alone" "brivona: lost the connection to the X display \"$DISPLAY\"" \
        "$(cat "$E2E_WORK/stderr")"
    expect "$phase: nothing on stdout" "" "$(cat "$E2E_WORK/stdout")"
done
finish
