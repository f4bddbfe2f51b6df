#!/usr/bin/env bash
# Screenshots of the real game, for looking at what a player sees: the game runs in its own Xvfb,
# xdotool plays it, and ImageMagick's import saves the window's client area (290 x 449) as PNG.
#
#   tools/screenshots.sh OUT_DIR [PATH_TO_BRIVONA]
#
# PATH_TO_BRIVONA defaults to build/src/brivona (build first: cmake -S . -B build && cmake
# --build build). Needs xvfb-run, xdotool, ImageMagick and python3 (tools/setup.sh --test installs
# them). Writes to OUT_DIR:
#   start.png  the scene as the program starts;
#   race.png   a race in progress, after steering one lane right and shifting up twice;
#   crash.png  the race ended by a crash: the wrecked cars, the traffic climbing away.
# The race is real (random intervals), so race.png and crash.png differ from run to run.

set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [[ -z ${BRIVONA_SCREENSHOTS_INSIDE:-} ]]; then
    out=${1:?usage: tools/screenshots.sh OUT_DIR [PATH_TO_BRIVONA]}
    game=${2:-$here/../build/src/brivona}
    [[ -x $game ]] || { echo "screenshots.sh: no game at $game" >&2; exit 1; }
    mkdir -p "$out"
    BRIVONA_SCREENSHOTS_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" \
        bash "$0" "$(cd "$out" && pwd)" "$(realpath "$game")"
fi

out=$1
game=$2
scene() { python3 "$here/../tests/e2e/scene.py" "$window" "$@"; }

"$game" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)

# until SECONDS COMMAND...: polls COMMAND until it succeeds; false when the time ran out.
until_ok()
{
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}
at_start() { [[ $(scene cars) == "1 1 1 1 1 1 1" ]]; }
moving() { [[ $(scene cars) != "1 1 1 1 1 1 1" ]]; }
crashed() { [[ $(scene crashed) == yes ]]; }

until_ok 5 at_start
scene save "$out/start.png"

xdotool windowfocus --sync "$window"
# A first key starts the race; then one lane right and two gears up, before any car comes down.
xdotool key s 6 8 8
until_ok 5 moving
scene save "$out/race.png"

# The player's lane meets its car sooner or later; change lanes until one does.
keys=(4 4 6 6)
for ((try = 0; ; try++)); do
    until_ok 2 crashed && break
    ((try < 15)) || { echo "screenshots.sh: no crash came" >&2; exit 1; }
    xdotool key "${keys[try % 4]}"
done
sleep 0.3 # let the other cars climb away from the wreck
scene save "$out/crash.png"

python3 "$here/../tests/e2e/close_window.py" "$window"
wait "$pid"
trap - EXIT
echo "screenshots in $out: start.png race.png crash.png"
