#!/usr/bin/env bash
# Input that comes while the game waits for its first key, with no timer running and so no
# deadline for its wait, is handled at once, with every core kept busy beside it:
#   - the window manager's close message (WM_DELETE_WINDOW), right after the window shows, ends
#     the game within a second, with status 0 and nothing on stderr;
#   - a key, right after the window shows, starts the race within a second.
# Each is done a few hundred times under one Xvfb and openbox, several games at once.
#
#   bash tests/e2e/waiting_input_test.sh PATH_TO_BRIVONA PATH_TO_BRIVONA_TYPED_KEYS
#
# WAITING_STARTS (default 150) sets the starts of each kind, WAITING_GAMES (default 6) how many
# run at once. A game that misses its second is waited for E2E_PATIENCE seconds more, to tell a
# slow answer from a lost one.

set -uo pipefail

: "${2:?usage: waiting_input_test.sh PATH_TO_BRIVONA PATH_TO_BRIVONA_TYPED_KEYS}"
game=$(realpath "$1")
typed_keys_game=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"

starts=${WAITING_STARTS:-150}
games=${WAITING_GAMES:-6}

# start GAME SLOT: the game, until its window shows; sets pid and window. Each slot has files of
# its own.
start()
{
    local deadline=$((SECONDS + E2E_PATIENCE))
    "$1" >"$E2E_WORK/stdout.$2" 2>"$E2E_WORK/stderr.$2" &
    pid=$!
    window=""
    while [[ -z $window ]] && kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [[ -n $window ]] || sleep 0.02
    done
    [[ -n $window ]]
}

ended() { ! kill -0 "$1" 2>/dev/null; }
racing() { grep -q '^115 racing$' "$1"; }

# close_once SLOT ROUND: prints nothing when the close ended the game within a second, cleanly.
close_once()
{
    start "$game" "$1" || { echo "start $2: no window"; kill -9 "$pid" 2>/dev/null; return; }
    python3 "$here/close_window.py" "$window"
    local sent
    sent=$(date +%s%N)
    if ! wait_for 1 ended "$pid"; then
        if wait_for "$E2E_PATIENCE" ended "$pid"; then
            echo "start $2: the close took $((($(date +%s%N) - sent) / 1000000)) ms"
        else
            echo "start $2: the close was lost: the game still runs"
            kill -9 "$pid"
        fi
    fi
    wait "$pid"
    local status=$?
    if ((status != 0)) || [[ -s $E2E_WORK/stderr.$1 ]]; then
        echo "start $2: status $status, stderr: $(head -c 300 "$E2E_WORK/stderr.$1")"
    fi
}

# key_once SLOT ROUND: prints nothing when a key ("s", sent to the window: send_key.py) started
# the race within a second.
key_once()
{
    start "$typed_keys_game" "$1" || { echo "start $2: no window"; kill -9 "$pid" 2>/dev/null; return; }
    if ! python3 "$here/send_key.py" "$window" s 2>"$E2E_WORK/send_key.$1"; then
        echo "start $2: the key could not be sent: $(head -c 300 "$E2E_WORK/send_key.$1")"
    elif ! wait_for 1 racing "$E2E_WORK/stdout.$1"; then
        if wait_for "$E2E_PATIENCE" racing "$E2E_WORK/stdout.$1"; then
            echo "start $2: the key took more than a second to start the race"
        else
            echo "start $2: the key was lost: the game told \"$(tr '\n' ' ' <"$E2E_WORK/stdout.$1")\"," \
                "stderr \"$(head -c 300 "$E2E_WORK/stderr.$1")\""
        fi
    fi
    python3 "$here/close_window.py" "$window"
    wait_for "$E2E_PATIENCE" ended "$pid" || kill -9 "$pid"
    wait "$pid" 2>/dev/null
}

# run KIND: the starts of one kind, `games` at once; prints the failures.
run()
{
    local slot round
    for slot in $(seq "$games"); do
        (for round in $(seq "$slot" "$games" "$starts"); do "$1_once" "$slot" "$round"; done) \
            >"$E2E_WORK/failures.$1.$slot" &
    done
    wait
    cat "$E2E_WORK"/failures."$1".*
}

e2e_start_xvfb 1024x768x24 -noreset
e2e_start_wm openbox
for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    e2e_track $!
done
echo "$(nproc) busy loops beside $games games at once"

for kind in close key; do
    found=$(run "$kind")
    if [[ -z $found ]]; then
        pass "$starts starts: every $kind in the waiting phase answered within a second"
    else
        fail "$kind in the waiting phase, $(wc -l <<<"$found") of $starts starts:"
        sed 's/^/  | /' <<<"$found"
    fi
done

finish
