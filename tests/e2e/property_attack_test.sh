#!/usr/bin/env bash
# Another client writing the game's window properties in formats no window manager uses
# (property_flood.py: _NET_WM_STATE and _NET_FRAME_EXTENTS in 8 and 16 bits, which SDL would read
# as 32-bit items past their end, then PROPERTY_FLOOD_COUNT random properties, 5,000 unless told)
# leaves the game running: a key still starts the race, and a close ends it with status 0 and
# nothing on stderr. What the game guards: x11/x11_guarded_properties.h.
#
#   bash tests/e2e/property_attack_test.sh PATH_TO_BRIVONA
#
# PROPERTY_ATTACK_VALGRIND=PATH runs the game under that valgrind, whose errors then fail the
# test (their report is shown): a read past the end of a buffer seldom crashes, valgrind sees
# every one.

set -uo pipefail

: "${1:?usage: property_attack_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
count=${PROPERTY_FLOOD_COUNT:-5000}
valgrind=${PROPERTY_ATTACK_VALGRIND:-}
wrapper=()
[[ -n $valgrind ]] && wrapper=("$valgrind" --error-exitcode=99 --log-file="$E2E_WORK/valgrind.%p.log")
start_line="1 1 1 1 1 1 1" # every car at Top 0

game_ended() { ! kill -0 "$pid" 2>/dev/null; }
started_or_ended() { game_ended || [[ $(python3 "$here/scene.py" "$window" cars 2>/dev/null) != "$start_line" ]]; }

e2e_start_xvfb
for seed in 1 2 3; do
    e2e_start_game "${wrapper[@]}" "$game"
    if python3 "$here/property_flood.py" "$window" "$count" "$seed"; then
        pass "seed $seed: $count properties written"
    else
        fail "seed $seed: the flood stopped: the game's window is gone?"
    fi
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --window "$window" s 2>/dev/null
    wait_for "$E2E_PATIENCE" started_or_ended
    if game_ended; then
        wait "$pid"
        fail "seed $seed: the flood ended the game with status $?: $(head -n 2 "$game_stderr")"
        continue
    fi
    pass "seed $seed: the race starts after the flood"
    python3 "$here/close_window.py" "$window"
    expect_exit "seed $seed: closed after the flood"
    if [[ -n $valgrind ]]; then
        summary=$(grep -h "ERROR SUMMARY" "$E2E_WORK"/valgrind.*.log)
        expect "seed $seed: valgrind finds no error" "0 errors" "$(grep -o "[0-9,]* errors" <<<"$summary")"
        grep -q " 0 errors" <<<"$summary" || grep -h -m 1 -A 12 "Invalid\|uninitialised" "$E2E_WORK"/valgrind.*.log
        rm -f "$E2E_WORK"/valgrind.*.log
    fi
done
finish
