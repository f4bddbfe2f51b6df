#!/usr/bin/env bash
# The real game on an X desktop set to 200 %: Xft.dpi 192 in the X resource database, loaded by
# xrdb as desktops do.
#
#   bash tests/e2e/scaled_window_test.sh build/src/brivona build/src/replay/brivona-replay
#
# ctest runs it so (end_to_end.scaled_window_under_xvfb). Needs Xvfb, xrdb, xdotool, xwininfo,
# xprop, ImageMagick and python3. Checks:
#   - the window is 580 x 898 at (580, 174), of that fixed size, and every pixel is the pixel of
#     the replay tool's shot of the start scene at half its coordinates;
#   - keys steer, and a click on "Novo (n)" at its place in the bigger window starts a new race;
#   - GDK_SCALE, where set, wins over Xft.dpi, and a factor the screen cannot hold gives way to
#     the largest that it can;
#   - closing the window ends the game with status 0.
# The scene is read from the window's pixels halved (scene.py); every wait polls with a deadline.

set -uo pipefail

: "${1:?usage: scaled_window_test.sh PATH_TO_BRIVONA PATH_TO_BRIVONA_REPLAY}"
game=$(realpath "$1")
: "${2:?usage: scaled_window_test.sh PATH_TO_BRIVONA PATH_TO_BRIVONA_REPLAY}"
replay=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
work=$E2E_WORK
start_line="1 1 1 1 1 1 1"

# -noreset: the resources stay when the last client (xrdb itself) disconnects.
e2e_start_xvfb 1280x1100x24 -noreset
echo "Xft.dpi: 192" | xrdb -merge
printf 'shot %s\n' "$work/start.png" | "$replay" >/dev/null || fail "the replay tool makes no shot of the start scene"

geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}'; }

# halved: the window's pixels at half their size, as a file scene.py reads.
halved()
{
    e2e_import -window "$window" "$work/window.png"
    convert "$work/window.png" -sample 50% "$work/half.png"
    echo "$work/half.png"
}

scene() { python3 "$here/scene.py" "$(halved)" "$@"; }


e2e_start_game env -u GDK_SCALE "$game"
expect "Xft.dpi 192: the window at twice the size and position" "580x898+580+174" "$(geometry)"
size_hints=$(xprop -id "$window" WM_NORMAL_HINTS)
if grep -q "minimum size: 580 by 898" <<<"$size_hints" && grep -q "maximum size: 580 by 898" <<<"$size_hints"; then
    pass "not resizable"
else
    fail "size hints: $size_hints"
fi
expect "start scene: the cars on the start line" "$start_line" "$(poll 10 "$start_line" scene cars)"
e2e_import -window "$window" "$work/window.png"
cp "$work/window.png" "${E2E_KEEP:-$work}/scaled_start.png" 2>/dev/null
expect "every pixel is the start scene's pixel doubled" same \
    "$(python3 "$here/pictures.py" scaled "$work/window.png" "$work/start.png" 2)"

xdotool windowfocus --sync "$window"
xdotool key s 6
expect "\"6\" steers one lane" 5 "$(poll_change 10 4 scene player)"
moved=$(poll_change 10 "$start_line" scene cars)
if [[ $moved != "$start_line" ]]; then pass "the race runs: $moved"; else fail "the cars never moved"; fi
xdotool mousemove --window "$window" 480 782 click 1 # "Novo (n)" at (240, 391), doubled
expect "a click on \"Novo (n)\" at its scaled place brings the cars back" "$start_line" \
    "$(poll 10 "$start_line" scene cars)"
expect "the new race keeps the player's lane" 5 "$(scene player)"
python3 "$here/close_window.py" "$window"
expect_exit "closed at 200 %"

# GDK_SCALE, and what the 1280 x 1100 screen holds (three times is 870 x 1347).
for setting in "1 290x449+290+87" "2 580x898+580+174" "3 580x898+580+174"; do
    read -r scale expected <<<"$setting"
    e2e_start_game env GDK_SCALE="$scale" "$game"
    expect "GDK_SCALE=$scale with Xft.dpi 192" "$expected" "$(geometry)"
    python3 "$here/close_window.py" "$window"
    expect_exit "GDK_SCALE=$scale"
done

finish
