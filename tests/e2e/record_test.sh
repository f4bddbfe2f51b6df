#!/usr/bin/env bash
# brivona --record and --play in a real X server, against the replay tool:
#   - the real game, played with xdotool at random moments (keys, a click on "Novo (n)" and on
#     "Dificuldade"), writes its recording as it goes (the race start's draws are in the file
#     while it still runs); closed, it ends with status 0 and the file ends with `close`;
#   - the recording, played headless by brivona-replay with a `shot` before its close, gives the
#     window's last picture pixel for pixel;
#   - brivona --play shows the same race in its window: its last picture is that shot too, pixel for
#     pixel, whatever keys and clicks the player gives it meanwhile; it stays there; closing ends it.
#
#   bash tests/e2e/record_test.sh build/src/brivona build/src/replay/brivona-replay
#   RECORD_TEST_WINE=1 bash tests/e2e/record_test.sh build-windows/cross/src/brivona.exe build/src/replay/brivona-replay
#
# With RECORD_TEST_WINE=1 the game is the Windows build (tools/windows.sh) under Wine, in a fresh
# temporary prefix: the same checks, its recording (CRLF line ends) against the same replay tool.
#
# The moves are drawn from RECORD_TEST_SEED (printed; the time by default): a failure can be run
# again with the same moves, though the game's own timing never repeats. The race is played until
# its picture stands still (after a crash the traffic leaves the road; else "n" sets a new race
# waiting). It starts its own Xvfb (e2e_lib.sh). Every wait polls with a deadline.

set -uo pipefail

: "${2:?usage: record_test.sh PATH_TO_BRIVONA PATH_TO_BRIVONA_REPLAY}"
game=$(realpath "$1")
replay=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
work=$E2E_WORK
recording="$work/race.replay"
cd "$work" || exit 1 # the game is given the file's name from here, which Wine takes as it is
caption="                   Brivona"
wine=${RECORD_TEST_WINE:-}
if [[ -n $wine ]]; then
    export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
fi

# start_game ARGS...: the game with ARGS, until its window shows; sets pid and window.
start_game()
{
    if [[ -z $wine ]]; then
        e2e_start_game "$game" "$@"
    else
        e2e_start_wine_game "$caption" 290x449 "$game" "$@"
    fi
}

seed=${RECORD_TEST_SEED:-$(($(date +%s) % 32768))}
RANDOM=$seed
echo "moves drawn from RECORD_TEST_SEED=$seed"

picture_sum() { e2e_import -window "$1" ppm:- 2>/dev/null | md5sum; }
# still WINDOW: "still" once two pictures of WINDOW half a second apart are the same.
still()
{
    local first
    first=$(picture_sum "$1")
    sleep 0.5
    [[ $first == "$(picture_sum "$1")" ]] && echo still
}
# moves N: N random keys, each after a random pause of up to 0.3 s.
keys=(4 6 8 5 4 6 8 space Left Tab n)
moves()
{
    local i
    for ((i = 0; i < $1; i++)); do
        sleep "$(printf '0.%03d' $((RANDOM % 300)))"
        xdotool key "${keys[RANDOM % ${#keys[@]}]}"
    done
}
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
same_as_shot() { python3 "$here/pictures.py" scaled "$1" "$work/replay.png" 1; }

# --- Recording --------------------------------------------------------------------------------

e2e_start_xvfb 1024x768x24 -noreset
if [[ -n $wine ]] && ! timeout $((E2E_PATIENCE * 5)) wineboot --init >"$work/wineboot.log" 2>&1; then
    fail "wineboot did not make the prefix"
    sed 's/^/  | /' "$work/wineboot.log"
    finish
fi
start_game --record race.replay
xdotool windowfocus --sync "$window"
xdotool key 8 # starts the race
moves 10
if wait_for "$E2E_PATIENCE" grep -q '^draws ' "$recording"; then
    pass "the race start's draws are written while the game runs"
else
    fail "no draws in the recording while the game runs: $(cat "$recording")"
fi
click_at 240 391 # "Novo (n)"
moves 4
click_at 250 441 # "Dificuldade"
moves 10
if [[ $(poll 15 still still "$window") != still ]]; then
    xdotool key n # the race goes on: a new one waits
    expect "the window stands still" still "$(poll "$E2E_PATIENCE" still still "$window")"
fi
e2e_import -window "$window" "$work/window.png" || fail "no picture of the window"
python3 "$here/close_window.py" "$window"
expect_exit "the recording game closed"

expect "the header names the version and the scale" 1 \
    "$(head -n 1 "$recording" | tr -d '\r' | grep -cE '^# brivona [0-9.]+ recording, [0-9-]+ [0-9:]+ UTC, window scale 1$')"
expect "the last line" close "$(tail -n 1 "$recording" | tr -d '\r')"
echo "the recording's first lines:"
head -n 12 "$recording" | sed 's/^/  | /'
echo "  ($(wc -l <"$recording") lines; $(grep -c '^stall ' "$recording") stalls, $(tr -d '\r' <"$recording" | grep -cx tick) ticks)"

# --- The replay tool's shot -------------------------------------------------------------------

{
    sed '$d' "$recording" | tr -d '\r'
    echo "shot $work/replay.png"
    echo close
} >"$work/shot.replay"
"$replay" "$work/shot.replay" >"$work/replay.out" 2>"$work/replay.err"
expect "brivona-replay plays the recording" "0 " "$? $(cat "$work/replay.err")"
expect "the replay's last picture is the window's, pixel for pixel" same "$(same_as_shot "$work/window.png")"
echo "  pixels that differ: $(compare -metric AE "$work/window.png" "$work/replay.png" null: 2>&1)"

# --- brivona --play ---------------------------------------------------------------------------

start_game --play race.replay
xdotool windowfocus --sync "$window"
moves 6 # the player's keys are not the race's
click_at 240 391
click_at 250 441
length_s=$(($(awk '$1 == "wait" || $1 == "stall" { ms += $2 } END { print int(ms / 1000) }' "$recording") + 1))
expect "--play ends on the replay's last picture" same \
    "$(poll $((length_s + E2E_PATIENCE)) same same_as_shot "$window")"
e2e_import -window "$window" "$work/played.png" || fail "no picture of the played window"
echo "  pixels that differ from the replay's: $(compare -metric AE "$work/played.png" "$work/replay.png" null: 2>&1)"
sleep 1
expect "and stays there" same "$(same_as_shot "$window")"
python3 "$here/close_window.py" "$window"
expect_exit "the playing game closed"

if [[ -n $wine ]]; then
    wineserver --kill 2>/dev/null # the prefix is removed with the work folder: nothing may write in it
    wineserver --wait 2>/dev/null
fi
if [[ -n ${RECORD_TEST_KEEP:-} ]]; then
    mkdir -p "$RECORD_TEST_KEEP" && cp "$recording" "$work"/*.png "$RECORD_TEST_KEEP"/
fi
finish
