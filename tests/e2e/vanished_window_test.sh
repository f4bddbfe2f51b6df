#!/usr/bin/env bash
# What the end-to-end scripts do when the game's window is gone under them: ImageMagick's import,
# asked for a window that no longer exists, waits for a click on the screen for ever, so every
# picture taken has a deadline, and the report names the game's exit status.
#
#   bash tests/e2e/vanished_window_test.sh build/src/brivona
#
# ctest runs it (end_to_end.vanished_window). Checks, after the game is killed (SIGKILL, so that
# it leaves its window id behind untouched):
#   - scene.py ends within its deadline (E2E_IMPORT_DEADLINE) with a failure that says so;
#   - e2e_import fails within the same deadline;
#   - e2e_report_window_state tells the game's exit status (137).

set -uo pipefail

: "${1:?usage: vanished_window_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
export E2E_IMPORT_DEADLINE=5

e2e_start_xvfb 640x480x24
e2e_start_game "$game"
expect "the scene reads while the game runs" "1 1 1 1 1 1 1" "$(poll 10 "1 1 1 1 1 1 1" python3 "$here/scene.py" "$window" cars)"
kill -KILL "$pid"
wait_for 10 bash -c "! kill -0 $pid 2>/dev/null"

started=$SECONDS
said=$(timeout 60 python3 "$here/scene.py" "$window" cars 2>&1)
status=$?
took=$((SECONDS - started))
if ((status != 0 && status != 124 && took <= E2E_IMPORT_DEADLINE + 5)); then
    pass "scene.py on the vanished window fails in ${took} s: $said"
else
    fail "scene.py on the vanished window: status $status after ${took} s: $said"
fi
started=$SECONDS
timeout 60 bash -c "source '$here/e2e_lib.sh'; E2E_IMPORT_DEADLINE=5 e2e_import -window '$window' '$E2E_WORK/gone.png'" 2>/dev/null
status=$?
took=$((SECONDS - started))
if ((status != 0 && took <= E2E_IMPORT_DEADLINE + 5)); then pass "e2e_import fails in ${took} s (status $status)"; else
    fail "e2e_import on the vanished window: status $status after ${took} s"; fi
e2e_report_window_state >"$E2E_WORK/report" 2>&1 # not in a subshell: the game is this shell's child
expect "the report tells the game's exit status" "  the game has ended with status 137" \
    "$(grep 'the game has ended' "$E2E_WORK/report")"
finish
