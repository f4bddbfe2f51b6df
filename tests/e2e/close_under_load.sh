#!/usr/bin/env bash
# Every close ends the game at once with status 0 and nothing on stderr, in every phase, with
# every core kept busy beside it:
#   - without a window manager, the window manager's close message (WM_DELETE_WINDOW) a few
#     hundred times: right after the window shows, during a race, after a crash;
#   - under openbox, the close button, Alt+F4 and a close asked of the window manager
#     (_NET_CLOSE_WINDOW, as wmctrl -c and taskbars send it).
#
#   bash tests/e2e/close_under_load.sh build/tests/brivona-seeded
#
# The game is the real one with a fixed seed (seeded_game.cpp), in a race whose start lane's car
# hits the player at its first pass. It starts its own Xvfb (e2e_lib.sh). CLOSE_ROUNDS (default
# 70) sets the rounds without a window manager, each three closes, and a crash close every eighth
# round; CLOSE_WM_ROUNDS (default 12) the rounds under openbox, each one close of every kind. Every
# wait polls with a deadline.

set -uo pipefail

: "${1:?usage: close_under_load.sh PATH_TO_BRIVONA_SEEDED}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"

rounds=${CLOSE_ROUNDS:-70}
wm_rounds=${CLOSE_WM_ROUNDS:-12}
crash_every=${CLOSE_CRASH_EVERY:-8}
start_line="1 1 1 1 1 1 1"
closes=0

scene() { python3 "$here/scene.py" "$window" "$@"; }

cars_moved() { [[ $(scene cars 2>/dev/null) != "$start_line" ]]; }
crashed() { [[ $(scene crashed 2>/dev/null) == yes ]]; }
game_ended() { ! kill -0 "$pid" 2>/dev/null; }

# into_phase PHASE: waiting (as it starts), racing (the cars move) or crashed.
into_phase()
{
    [[ $1 == waiting ]] && return
    activate "$window"
    if [[ $1 == racing ]]; then
        xdotool key s
        wait_for "$E2E_PATIENCE" cars_moved || fail "racing: the race does not start"
        return
    fi
    # The start lane's car falls onto the player, half a second into the race.
    xdotool key n s
    wait_for "$E2E_PATIENCE" cars_moved || fail "crashed: the race does not start"
    wait_for "$E2E_PATIENCE" crashed || fail "crashed: no crash (cars $(scene cars), player $(scene player))"
}

# close_by HOW: message (WM_DELETE_WINDOW), ask-wm (_NET_CLOSE_WINDOW), button or alt-f4.
close_by()
{
    case $1 in
    message) python3 "$here/close_window.py" "$window" ;;
    ask-wm) python3 "$here/close_window.py" --ask-wm "$window" ;;
    alt-f4)
        xdotool windowactivate --sync "$window" 2>/dev/null
        xdotool key alt+F4
        ;;
    button)
        # Openbox's close button sits at the right end of the title bar, above the client area.
        local frame frame_x frame_y frame_w client_y
        frame=$(xwininfo -tree -id "$window" | awk '/Parent window id/{print $4}')
        read -r frame_x frame_y frame_w < <(xwininfo -id "$frame" |
            awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} END{print x, y, w}')
        client_y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/{print $4}')
        xdotool mousemove $((frame_x + frame_w - 11)) $(((frame_y + client_y) / 2)) click 1
        ;;
    esac
}

# expect_clean_exit WHAT: the game ends, status 0, stderr empty.
expect_clean_exit()
{
    local what=$1 status
    closes=$((closes + 1))
    if ! wait_for "$E2E_PATIENCE" game_ended; then
        fail "$what: the game still runs"
        kill -9 "$pid"
        wait "$pid" 2>/dev/null
        return
    fi
    wait "$pid"
    status=$?
    if ((status != 0)) || [[ -s $E2E_WORK/stderr ]]; then
        fail "$what: status $status, stderr: $(head -c 400 "$E2E_WORK/stderr")"
    fi
}

e2e_start_xvfb 1024x768x24 -noreset # closes leave no client: no reset between games
for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    e2e_track $!
done
echo "$(nproc) busy loops beside the game"

# --- Without a window manager ----------------------------------------------------------------

for round in $(seq "$rounds"); do
    phases=(waiting racing waiting)
    ((round % crash_every == 0)) && phases+=(crashed)
    for phase in "${phases[@]}"; do
        e2e_start_game "$game" "$E2E_SEED_START_LANE_CRASH"
        into_phase "$phase"
        close_by message
        expect_clean_exit "close message, $phase, round $round"
    done
done
echo "without a window manager: $closes closes, $failures failed"

# --- Under openbox ---------------------------------------------------------------------------

if ((wm_rounds > 0)) && command -v openbox >/dev/null; then
    e2e_start_wm openbox
    under_wm=1
    before=$closes
    for round in $(seq "$wm_rounds"); do
        phase=waiting
        ((round % 2 == 0)) && phase=racing
        for how in button alt-f4 ask-wm; do
            e2e_start_game "$game" "$E2E_SEED_START_LANE_CRASH"
            # The frame must be there before its button is clicked.
            wait_for "$E2E_PATIENCE" xdotool windowactivate --sync "$window" 2>/dev/null || fail "$how: no frame"
            into_phase "$phase"
            close_by "$how"
            expect_clean_exit "openbox, $how, $phase, round $round"
        done
    done
    echo "under openbox: $((closes - before)) closes"
    e2e_stop_wm
elif ((wm_rounds > 0)); then
    fail "openbox is not installed (tools/setup.sh --test installs it)"
fi

echo "$closes closes"
finish
