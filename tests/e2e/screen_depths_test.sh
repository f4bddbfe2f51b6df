#!/usr/bin/env bash
# The real game on X screens of every depth Xvfb offers besides the usual 24 bits, and on a
# 24-bit screen without MIT-SHM, where SDL's window surface presents.
#
#   bash tests/e2e/screen_depths_test.sh build/src/brivona build/src/replay/brivona-replay
#
# ctest runs it so (end_to_end.screen_depths_under_xvfb). Needs Xvfb, xdotool, ImageMagick and
# python3. Checks:
#   - 16 bits: the start scene shows, each colour's top 5 bits those of the replay tool's shot;
#     keys start the race; the window closes with status 0 and nothing on stderr;
#   - 30 bits (drawn on the screen's 32-bit visual): the same, pixel for pixel;
#   - 24 bits without MIT-SHM: the same, pixel for pixel;
#   - 8 bits (no visual SDL draws on): the game says so in one line and exits with status 1.

set -uo pipefail

: "${1:?usage: screen_depths_test.sh PATH_TO_BRIVONA PATH_TO_BRIVONA_REPLAY}"
game=$(realpath "$1")
: "${2:?usage: screen_depths_test.sh PATH_TO_BRIVONA PATH_TO_BRIVONA_REPLAY}"
replay=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
work=$E2E_WORK
start_line="1 1 1 1 1 1 1" # the cars' blue and red bodies keep their exact colours at 16 bits

printf 'shot %s\n' "$work/start.png" | "$replay" >/dev/null || fail "the replay tool makes no shot of the start scene"

# capture: the window's pixels as a file. ImageMagick reads a 16-bit window's own pixels with
# black as (8, 8, 8), but the root window's right; and a 30-bit root's channels rounded down to
# 8 bits, but the game's 32-bit window exactly: so each depth is read where it reads true.
capture()
{
    if [[ $source == root ]]; then
        e2e_import -window root "$work/root.png"
        convert "$work/root.png" -crop "290x449+$(xwininfo -id "$window" |
            awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x "+" y}')" +repage \
            "$work/window.png"
    else
        e2e_import -window "$window" "$work/window.png"
    fi
    echo "$work/window.png"
}

scene() { python3 "$here/scene.py" "$(capture)" "$@"; }

for setting in "16 5 root" "30 8 window" "24 8 window -extension MIT-SHM"; do
    read -r depth bits source options <<<"$setting"
    label="depth $depth${options:+ ($options)}"
    # shellcheck disable=SC2086 # the options are words
    e2e_start_xvfb "1024x768x$depth" $options
    e2e_start_game "$game"
    expect "$label: start scene: the cars on the start line" "$start_line" "$(poll 10 "$start_line" scene cars)"
    capture >/dev/null
    cp "$work/window.png" "${E2E_KEEP:-$work}/depth$depth${options:+-no-shm}.png" 2>/dev/null
    expect "$label: the start scene as the replay's shot (top $bits bits)" same \
        "$(python3 "$here/pictures.py" scaled "$work/window.png" "$work/start.png" 1 "$bits")"
    xdotool windowfocus --sync "$window"
    xdotool key s
    moved=$(poll_change 10 "$start_line" scene cars)
    if [[ $moved != "$start_line" ]]; then pass "$label: the race runs: $moved"; else fail "$label: the cars never moved"; fi
    python3 "$here/close_window.py" "$window"
    deadline=$((SECONDS + E2E_PATIENCE))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
        sleep 0.05
    done
    wait "$pid"
    expect "$label: closed: exit status" 0 "$?"
    expect "$label: closed: nothing on stderr" "" "$(cat "$work/stderr")"
done

e2e_start_xvfb 1024x768x8
timeout "$E2E_PATIENCE" "$game" >"$work/stdout" 2>"$work/stderr"
expect "depth 8: exit status" 1 "$?"
expect "depth 8: one line on stderr" 1 "$(wc -l <"$work/stderr")"
if grep -q "^brivona: cannot show the window: .*8-bit" "$work/stderr"; then
    pass "depth 8: says why: $(cat "$work/stderr")"
else
    fail "depth 8: stderr is '$(cat "$work/stderr")'"
fi
expect "depth 8: nothing on stdout" "" "$(cat "$work/stdout")"

finish
