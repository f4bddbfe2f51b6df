#!/usr/bin/env bash
# A crash leaves one line saying what the game was doing, and the game still ends by the signal:
#   - SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT while playing (sent by kill, which the handler
#     cannot tell from a fault): "brivona: crashed (NAME) while playing", status 128 + N;
#   - SIGQUIT (Ctrl+\ in a terminal), which asks for a core dump: "brivona: ended by SIGQUIT while playing",
#     status 131;
#   - with Weston's headless backend (no input device), SDL 2.26 (Debian 12's) crashes inside
#     SDL_Init: "brivona: crashed (segmentation fault) while starting SDL", status 139. Later
#     releases (2.32, Debian 13's) start there, so that case is left out for them.
# In a sanitizer build (CRASH_SANITIZED=1) the sanitizer's own handler follows the line and ends
# the process as it does: then the line must come first and the status must not be 0.
#
#   bash tests/e2e/crash_report_test.sh build/src/brivona

set -uo pipefail

: "${1:?usage: crash_report_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
sanitized=${CRASH_SANITIZED:-0}
ulimit -c 0 # no core files from the crashes on purpose

game_ended() { ! kill -0 "$pid" 2>/dev/null; }

# expect_crash WHAT SIGNAL_NUMBER LINE: the game ($pid) ends by the signal, saying LINE alone.
expect_crash()
{
    local what=$1 number=$2 line=$3 status
    if ! wait_for "$E2E_PATIENCE" game_ended; then
        fail "$what: the game still runs"
        kill -9 "$pid"
        return
    fi
    wait "$pid"
    status=$?
    if ((sanitized)); then
        expect "$what: the line first" "$line" "$(head -n 1 "$game_stderr")"
        if ((status != 0)); then pass "$what: status $status"; else fail "$what: status 0"; fi
    else
        expect "$what: ends by the signal" $((128 + number)) "$status"
        expect "$what: the line alone" "$line" "$(cat "$game_stderr")"
    fi
}

e2e_start_xvfb
for row in "SEGV 11 crashed (segmentation fault)" "BUS 7 crashed (bus error)" "ILL 4 crashed (illegal instruction)" \
    "FPE 8 crashed (arithmetic fault)" "ABRT 6 crashed (aborted)" "QUIT 3 ended by SIGQUIT"; do
    read -r signal number said <<<"$row"
    # A background job of a script starts with SIGQUIT ignored, which the game keeps.
    e2e_start_game --log "$signal" env --default-signal=QUIT "$game"
    kill -s "$signal" "$pid"
    expect_crash "SIG$signal while playing" "$number" "brivona: $said while playing"
done

sdl_release=$(sdl2-config --version 2>/dev/null)
if ! command -v weston >/dev/null; then
    echo "note: no Weston, no crash inside SDL_Init to look at"
elif [[ $sdl_release != 2.26.* ]]; then
    echo "note: SDL $sdl_release does not crash on Weston's headless backend: no crash inside SDL_Init to look at"
else
    export XDG_RUNTIME_DIR=$E2E_WORK/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    weston --backend=headless-backend.so --socket=brivona-crash >"$E2E_WORK/weston.log" 2>&1 &
    weston_pid=$!
    e2e_track "$weston_pid"
    wait_for "$E2E_PATIENCE" test -S "$XDG_RUNTIME_DIR/brivona-crash" || fail "headless Weston did not start"
    game_stderr=$E2E_WORK/stderr.headless
    env -u DISPLAY WAYLAND_DISPLAY=brivona-crash "$game" >/dev/null 2>"$game_stderr" &
    pid=$!
    e2e_track "$pid"
    expect_crash "headless Weston" 11 "brivona: crashed (segmentation fault) while starting SDL"
fi
finish
