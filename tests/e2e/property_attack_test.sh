#!/usr/bin/env bash
# Another client writing the game's window properties in formats no window manager uses
# (property_flood.py: _NET_WM_STATE and _NET_FRAME_EXTENTS in 8 and 16 bits, which SDL would read
# as 32-bit items past their end, then PROPERTY_FLOOD_COUNT random properties, 5,000 unless told)
# leaves the game running: a key still starts the race, and a close ends it with status 0 and
# nothing on stderr. With the tests' game whose timer is refused, the same flood on its error
# box: the box stays, and SIGTERM still ends the game with status 0. What the game guards:
# x11/x11_guarded_properties.h.
#
#   bash tests/e2e/property_attack_test.sh PATH_TO_BRIVONA [PATH_TO_BRIVONA_REFUSED_TIMER]
#
# PROPERTY_ATTACK_VALGRIND=PATH runs the games under that valgrind, whose errors then fail the
# test (their report is shown): a read past the end of a buffer seldom crashes, valgrind sees
# every one.

set -uo pipefail

: "${1:?usage: property_attack_test.sh PATH_TO_BRIVONA [PATH_TO_BRIVONA_REFUSED_TIMER]}"
game=$(realpath "$1")
refused_timer=${2:+$(realpath "$2")}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
count=${PROPERTY_FLOOD_COUNT:-5000}
valgrind=${PROPERTY_ATTACK_VALGRIND:-}
wrapper=()
[[ -n $valgrind ]] && wrapper=("$valgrind" --error-exitcode=99 --log-file="$E2E_WORK/valgrind.%p.log")
start_line="1 1 1 1 1 1 1" # every car at Top 0

game_ended() { ! kill -0 "$pid" 2>/dev/null; }
started_or_ended() { game_ended || [[ $(python3 "$here/scene.py" "$window" cars 2>/dev/null) != "$start_line" ]]; }
box_window() { xdotool search --all --onlyvisible --pid "$pid" --name '^Brivona v1\.0$' 2>/dev/null | head -n 1; }

# expect_no_valgrind_error WHAT: the last game's valgrind log holds no error.
expect_no_valgrind_error()
{
    [[ -n $valgrind ]] || return 0
    local summary
    summary=$(grep -h "ERROR SUMMARY" "$E2E_WORK"/valgrind.*.log)
    expect "$1: valgrind finds no error" "0 errors" "$(grep -o "[0-9,]* errors" <<<"$summary")"
    grep -q " 0 errors" <<<"$summary" || grep -h -m 1 -A 12 "Invalid\|uninitialised" "$E2E_WORK"/valgrind.*.log
    rm -f "$E2E_WORK"/valgrind.*.log
}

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
    expect_no_valgrind_error "seed $seed"
done

if [[ -n $refused_timer ]]; then
    e2e_start_game env --default-signal=TERM "${wrapper[@]}" "$refused_timer" "$E2E_SEED_RIGHT_LANES_STILL"
    activate "$window"
    xdotool key s 8 8 # the race starts and shifts up: one of the shifts is refused (error_box_test.sh)
    box=$(poll_change "$E2E_PATIENCE" "" box_window)
    if [[ -z $box ]]; then
        fail "the error box never showed"
    else
        python3 "$here/property_flood.py" "$box" "$count" 4 || fail "the error box: the flood stopped"
        # By its map state: the flood wrote its names too.
        expect "the error box: still shown after the flood" "IsViewable" \
            "$(xwininfo -id "$box" 2>&1 | awk '/Map State:/{print $3}')"
    fi
    kill -TERM "$pid"
    if wait_for "$E2E_PATIENCE" game_ended; then
        wait "$pid"
        expect "the error box: SIGTERM ends the game" 0 "$?"
    else
        fail "the error box: the game outlives SIGTERM"
    fi
    expect_no_valgrind_error "the error box"
fi
finish
