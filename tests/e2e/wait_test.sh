#!/usr/bin/env bash
# The event wait's signals and failures, in the real game under Xvfb:
#   - SIGINT, SIGTERM and SIGHUP (a closed terminal), sent while the game waits for its first key,
#     end it with its normal exit (status 0, nothing on stderr);
#   - so do they when they land just before the wait sleeps, after the loop last looked: the
#     preloaded wait_shim raises them right there, and nothing else comes from the X server to
#     wake the game;
#   - an X event that reaches the game just as the wait is about to sleep (the shim sends it right
#     before the wait's last look at Xlib's queue; a flush after that look would read it off the
#     socket into the queue) is handled at once: a close message ends the game, a key starts the race; nothing else comes from the X
#     server to wake the game, and in the waiting phase its wait has no deadline;
#   - a wait that fails (every ppoll() fails with ENOMEM) is told once on stderr, and the game
#     still plays: a key starts the race, "Novo (n)" brings the cars back, SIGTERM ends it.
#
#   bash tests/e2e/wait_test.sh PATH_TO_BRIVONA PATH_TO_WAIT_SHIM
#
# Every wait polls with a deadline (e2e_lib.sh).

set -uo pipefail

: "${1:?usage: wait_test.sh PATH_TO_BRIVONA PATH_TO_WAIT_SHIM}"
game=$(realpath "$1")
: "${2:?usage: wait_test.sh PATH_TO_BRIVONA PATH_TO_WAIT_SHIM}"
shim=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
start_line="1 1 1 1 1 1 1"
# The shim comes before the sanitizer's runtime in the list of libraries.
preload_asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

scene() { python3 "$here/scene.py" "$window" "$@"; }

# A background job of a script starts with SIGINT ignored; the game gets the signals as a
# terminal would give them.
start_game() { e2e_start_game env --default-signal=INT,TERM,HUP "$@" "$game"; }

# expect_exit_telling WHAT LINE: the game ends with status 0 and LINE alone on stderr.
expect_exit_telling()
{
    if ! wait_for "$E2E_PATIENCE" eval '! kill -0 "$pid" 2>/dev/null'; then
        fail "$1: the game still runs"
        kill -9 "$pid"
        return
    fi
    wait "$pid"
    expect "$1: exit status" 0 "$?"
    expect "$1: stderr" "$2" "$(cat "$game_stderr")"
}

e2e_start_xvfb 1024x768x24

for signal in INT TERM HUP; do
    start_game
    kill -"$signal" "$pid"
    expect_exit "SIG$signal while the game waits for its first key"
done

for signal in INT TERM HUP; do
    rm -f "$E2E_WORK/arm" "$E2E_WORK/raised"
    start_game LD_PRELOAD="$shim" ASAN_OPTIONS="$preload_asan" WAIT_SHIM_RAISE="$(kill -l "$signal")" \
        WAIT_SHIM_ARM="$E2E_WORK/arm" WAIT_SHIM_MARK="$E2E_WORK/raised"
    : >"$E2E_WORK/arm"
    # One X event (a property of the window changes) brings the game round its loop to sleep again.
    xprop -id "$window" -f _BRIVONA_TEST 8s -set _BRIVONA_TEST poke
    expect_exit "SIG$signal just before the wait sleeps"
    if [[ -e $E2E_WORK/raised ]]; then
        pass "SIG$signal came right before the sleep"
    else
        fail "the shim never raised SIG$signal (not preloaded?)"
    fi
done

# send_before_count COMMAND: the game's next look at Xlib's queue is preceded by COMMAND, in which
# @window stands for the window of the game it starts (the last game's id may belong to nobody by
# then); a property change (one X event) brings the game round its loop to the wait, and so to
# the look.
send_before_count()
{
    rm -f "$E2E_WORK/before_count"
    start_game LD_PRELOAD="$shim" ASAN_OPTIONS="$preload_asan" WAIT_SHIM_BEFORE_COUNT="$E2E_WORK/before_count"
    activate "$window" # the key goes to the focused window
    echo "${1//@window/$window}" >"$E2E_WORK/before_count"
    xprop -id "$window" -f _BRIVONA_TEST 8s -set _BRIVONA_TEST poke
}

send_before_count "python3 '$here/close_window.py' @window"
expect_exit "a close message that comes just before the wait sleeps"

send_before_count "xdotool key s"
got=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
if [[ $got != "$start_line" ]]; then pass "a key that comes just before the wait sleeps starts the race"; else
    fail "a key that came just before the wait slept was left waiting: the cars never moved"; fi
python3 "$here/close_window.py" "$window"
expect_exit "the close after it"

start_game LD_PRELOAD="$shim" ASAN_OPTIONS="$preload_asan" WAIT_SHIM_FAIL=1
activate "$window"
xdotool key s
got=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
if [[ $got != "$start_line" ]]; then pass "failing waits: a key starts the race"; else
    fail "failing waits: the cars never moved"; fi
xdotool mousemove --window "$window" 240 391 click 1
expect "failing waits: \"Novo (n)\" brings the cars back" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"
kill -TERM "$pid"
expect_exit_telling "failing waits: SIGTERM" "brivona: cannot wait for input: Cannot allocate memory"

finish
