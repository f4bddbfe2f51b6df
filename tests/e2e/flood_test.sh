#!/usr/bin/env bash
# A flood faster than the game can handle it leaves the game's memory where it was, and a close
# sent in the middle of it ends the game soon (within a second for input, ten seconds for the
# window manager's), with status 0 and nothing on stderr.
# Two floods, each on a game of its own:
#   - input (input_flood.py: 16,000 keys, 3,000 clicks and 1,000 focus changes a second, sent
#     straight to the window); what the game drops of it: x11/x11_input_budget.h;
#   - a window manager's (wm_flood.py: the window reparented, unmapped, mapped and moved in a
#     loop, as fast as the server takes it); what the game coalesces: x11/x11_structure_budget.h.
#
#   bash tests/e2e/flood_test.sh PATH_TO_BRIVONA
#
# FLOOD_SECONDS (default 10) sets how long the flood runs before the close; the memory is sampled
# every second meanwhile and may grow by FLOOD_RSS_SLACK_KB (default 2048) over its first sample.
# FLOOD_RATES (default "16000 3000 1000") sets the keys, clicks and focus changes a second;
# FLOOD_WM_ROUNDS the window manager's rounds a second (default: as many as the server takes);
# FLOOD_CHECK_RSS=0 drops the memory check, for the sanitizer build, whose allocator keeps freed
# memory on purpose and whose game reads a full flood slower than it comes.

set -uo pipefail

: "${1:?usage: flood_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"

seconds=${FLOOD_SECONDS:-10}
slack=${FLOOD_RSS_SLACK_KB:-2048}
read -r -a rates <<<"${FLOOD_RATES:-16000 3000 1000}"
check_rss=${FLOOD_CHECK_RSS:-1}

rss() { awk '/^VmRSS/{print $2}' "/proc/$pid/status" 2>/dev/null; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# flood WHAT CLOSE_SECONDS SCRIPT [ARGS...]: starts the game, floods it with SCRIPT WINDOW_ID
# SECONDS ARGS and checks its memory and that a close ends it within CLOSE_SECONDS.
flood()
{
    local what=$1 close_seconds=$2 script=$3 first largest now sent
    shift 3
    e2e_start_game "$game"
    activate "$window"
    python3 "$here/$script" "$window" $((seconds + 60)) "$@" >"$E2E_WORK/flood.out" 2>/dev/null &
    local flood=$!
    e2e_track "$flood"

    sleep 1 # the flood's first second, before the first sample
    first=$(rss)
    largest=$first
    for _ in $(seq "$seconds"); do
        sleep 1
        now=$(rss)
        ((now > largest)) && largest=$now
    done
    echo "$what: resident memory during the flood: $first kB at first, at most $largest kB"
    if ((!check_rss)); then
        echo "(the memory is not checked)"
    elif ((largest - first <= slack)); then
        pass "$what: the memory stays within $slack kB of its first sample during the flood"
    else
        fail "$what: the memory grew by $((largest - first)) kB during the flood"
    fi

    kill -0 "$flood" 2>/dev/null || fail "$what: the flood ended before the close"
    python3 "$here/close_window.py" "$window" # returns once the message is out
    sent=$(date +%s%N)
    if wait_for "$close_seconds" ended; then
        echo "$what: the game ended $((($(date +%s%N) - sent) / 1000000)) ms after the close message went out"
        pass "$what: a close in the flood ends the game within $close_seconds s"
    else
        fail "$what: a close in the flood did not end the game within $close_seconds s"
    fi
    kill "$flood" 2>/dev/null
    wait "$flood"
    [[ -s $E2E_WORK/flood.out ]] && echo "$what: the flood made $(cat "$E2E_WORK/flood.out")"
    expect_exit "$what: the close in the flood"
}

e2e_start_xvfb 1024x768x24
flood input 1 input_flood.py "${rates[@]}"
# Each of its rounds costs the game more than a key does, and the game shares the server with the
# flood: ten seconds, where before the coalescing no close came at all.
flood "window manager" 10 wm_flood.py ${FLOOD_WM_ROUNDS:+"$FLOOD_WM_ROUNDS"}
finish
