#!/usr/bin/env bash
# The X server goes away under the running game: the game says so in its own line,
#   brivona: lost the connection to the X display ":N"
# and nothing else, and ends with status 1 within seconds. Once while the race waits (the game
# sleeps with no timer running) and once during a race. And once with the game's standard error a
# pipe that nobody reads: the line cannot be written, and the game still ends with status 1, not
# killed by SIGPIPE. With a variant of the game (a test's), once more with it: its line carries
# its own name, as all its lines do.
#
#   bash tests/e2e/lost_display_test.sh build/src/brivona [build/tests/brivona-refused-timer]
#
# Each phase starts an Xvfb of its own (e2e_lib.sh), which the test then kills.

set -uo pipefail

: "${1:?usage: lost_display_test.sh PATH_TO_BRIVONA [PATH_TO_A_VARIANT]}"
game=$(realpath "$1")
variant=${2:+$(realpath "$2")}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"

cars_moved() { [[ $(python3 "$here/scene.py" "$window" cars 2>/dev/null) != "1 1 1 1 1 1 1" ]]; }
game_ended() { ! kill -0 "$pid" 2>/dev/null; }


phases=(waiting racing unread-stderr)
[[ -n $variant ]] && phases+=(variant)
for phase in "${phases[@]}"; do
    e2e_start_xvfb
    xvfb_pid=${e2e_pids[-1]} # the server e2e_start_xvfb has just started
    if [[ $phase == unread-stderr ]]; then
        # The reader of the pipe has ended long before the game writes to it. exec keeps the pid.
        e2e_start_game bash -c 'exec "$0" 2> >(exit 0)' "$game"
    elif [[ $phase == variant ]]; then
        e2e_start_game "$variant"
    else
        e2e_start_game "$game"
    fi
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
    name=brivona
    [[ $phase == variant ]] && name=$(basename "$variant")
    line="$name: lost the connection to the X display \"$DISPLAY\""
    [[ $phase == unread-stderr ]] && line="" # it went into the pipe
    expect "$phase: the game's own line, alone" "$line" "$(cat "$E2E_WORK/stderr")"
    expect "$phase: nothing on stdout" "" "$(cat "$E2E_WORK/stdout")"
done
finish
