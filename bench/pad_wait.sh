#!/usr/bin/env bash
# What a game pad costs the waiting game, and how soon its presses reach the key handler: the real
# game with SDL's virtual pads (tests/e2e/pad_game.cpp, built with the tests) under a private Xvfb,
# waiting for its first key (no timer running), for SECONDS without a pad and SECONDS with one;
# then PRESSES presses of the D-pad, each timed from the moment the virtual pad holds it to the
# key handler. CPU and wake-ups are the game's main thread's (/proc/PID/task/PID/schedstat and
# voluntary context switches); the pad's own thread belongs to the harness. Not a test: run it on
# a quiet machine and read the figures.
#
#   bench/pad_wait.sh build/tests/brivona-pad-game [SECONDS [PRESSES]]

set -uo pipefail

: "${1:?usage: pad_wait.sh PATH_TO_BRIVONA_PAD_GAME [SECONDS [PRESSES]]}"
game=$(realpath "$1")
seconds=${2:-10}
presses=${3:-300}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/e2e_lib.sh"

pad() { echo "$*" >&3; }
main_thread() { echo "/proc/$pid/task/$pid"; }
cpu_ns() { cut -d' ' -f1 "$(main_thread)/schedstat"; }
wakeups() { awk '/^voluntary_ctxt_switches/{print $2}' "$(main_thread)/status"; }

# measure LABEL: the main thread's CPU share and wake-ups per second over $seconds.
measure()
{
    local cpu0 wake0 start cpu1 wake1 end
    cpu0=$(cpu_ns) wake0=$(wakeups) start=$(date +%s%N)
    sleep "$seconds"
    cpu1=$(cpu_ns) wake1=$(wakeups) end=$(date +%s%N)
    python3 -c "
import sys
cpu, wake, span = $cpu1 - $cpu0, $wake1 - $wake0, ($end - $start) / 1e9
print(f'$1: CPU {cpu / (span * 1e9) * 100:.3f} %, {wake / span:.1f} wake-ups/s')"
}

e2e_start_xvfb 1024x768x24
mkfifo "$E2E_WORK/pad"
log="$E2E_WORK/log"
e2e_start_game "$game" "$E2E_WORK/pad" "$log"
exec 3>"$E2E_WORK/pad"
xdotool windowfocus --sync "$window"
sleep 1 # the window's first events settle

measure "waiting, no pad"
pad plug
# With no pad and no timer running the game sleeps until the window gets input: the pointer moves.
wait_for 10 eval 'xdotool mousemove --window "$window" $((10 + RANDOM % 200)) 20; grep -qx "plugged 1" "$log"' ||
    { echo "the game did not open the pad"; exit 1; }
measure "waiting, one pad"

for ((i = 0; i < presses; ++i)); do
    button=$((i % 2 == 0 ? 1 : 2))
    ((button == 1)) && button=dpleft || button=dpright
    pad press 1 "$button"
    pad release 1 "$button"
    # The next press once this one has arrived, and a few random milliseconds later: at any
    # moment of the game's looks, not just after one (the pad's driver waits for each look).
    wait_for 10 eval '(($(grep -c "^key " "$log") > i))' || { echo "press $i never arrived"; exit 1; }
    sleep "0.00$((RANDOM % 10))"
done
grep "^key " "$log" | awk '{print $3}' | python3 -c "
import sys
us = sorted(int(v) for v in sys.stdin)
q = lambda p: us[min(len(us) - 1, int(p * len(us)))] / 1000
print(f'press to key handler ({len(us)} presses): p50 {q(0.5):.2f} ms, p90 {q(0.9):.2f} ms, p99 {q(0.99):.2f} ms, max {us[-1] / 1000:.2f} ms')"
python3 "$here/../tests/e2e/close_window.py" "$window"
wait "$pid"
