#!/usr/bin/env bash
# The Windows build's pacing, under Wine: brivona-traced.exe (windows.cmake here) plays the same
# seeded race RUNS times in a private Xvfb with openbox, one after the other, each trace kept, and
# brivona-trace-figures (the native measuring build's) prints their figures. The race: the first
# key starts it and the player stays in the start lane, which the seed's cars never reach; it is
# won after its 1,600 track ticks (about 12 s), then the window is closed.
#
#   bench/ports/wine_pacing.sh BUILD_WINDOWS_DIR TRACE_FIGURES [RUNS]
#
# Not a test: a figure for before and after a change, taken on a quiet machine (README.md here).
set -uo pipefail

: "${2:?usage: wine_pacing.sh BUILD_WINDOWS_DIR TRACE_FIGURES [RUNS]}"
exe=$(realpath "$1")/cross/brivona-traced.exe
figures=$(realpath "$2")
runs=${3:-5}
e2e=$(cd "$(dirname "$0")/../../tests/e2e" && pwd)
source "$e2e/e2e_lib.sh"
work=$E2E_WORK
caption="                   Brivona" # 19 spaces
seed=747725063                      # E2E_SEED_RIGHT_LANES_STILL (e2e_lib.sh)
race_seconds=14

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
trap 'wineserver --kill 2>/dev/null; wineserver --wait 2>/dev/null; e2e_cleanup' EXIT

e2e_start_xvfb 1024x768x24
e2e_start_wm openbox
under_wm=1
wineboot --init >"$work/wineboot.log" 2>&1 && wineserver --wait || {
    echo "wine_pacing.sh: wineboot could not make a Wine prefix:" >&2
    cat "$work/wineboot.log" >&2
    exit 1
}

traces=()
for ((run = 1; run <= runs; run++)); do
    trace=$work/run-$run.trace
    BRIVONA_LOOP_TRACE=$(winepath -w "$trace") wine "$exe" "$seed" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    e2e_track "$pid"
    window=$(timeout "$E2E_PATIENCE" xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
    if [[ -z $window ]]; then
        echo "wine_pacing.sh: run $run: the game showed no window" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
    activate "$window"
    sleep 1
    xdotool key x
    sleep "$race_seconds"
    python3 "$e2e/close_window.py" "$window"
    timeout "$E2E_PATIENCE" tail --pid="$pid" -f /dev/null
    wait "$pid" || { echo "wine_pacing.sh: run $run: the game ended with status $?" >&2; exit 1; }
    traces+=("$trace")
done
"$figures" "${traces[@]}"
