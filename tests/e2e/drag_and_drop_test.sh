#!/usr/bin/env bash
# The game takes no drops, and a drag from another client cannot end it:
#   - its window does not say it takes drops (no XdndAware property);
#   - the messages of a drag (XdndEnter, XdndPosition, XdndDrop) from a source window that is gone
#     by the time the game's SDL answers it, and from a source id that never existed, leave the
#     game running: it still starts a race, and closes with status 0 and nothing on stderr;
#   - so do drags whose types no source sends (xdnd_unknown_types.py): atoms nobody interned in
#     the XdndEnter or in the source's XdndTypeList, and a type list of three 8-bit bytes.
#
#   bash tests/e2e/drag_and_drop_test.sh build/src/brivona

set -uo pipefail

: "${1:?usage: drag_and_drop_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
start_line="1 1 1 1 1 1 1" # every car at Top 0

game_ended() { ! kill -0 "$pid" 2>/dev/null; }
# Either way the wait is over: the race has started, or the game has ended.
started_or_ended() { game_ended || [[ $(python3 "$here/scene.py" "$window" cars 2>/dev/null) != "$start_line" ]]; }

# Sends the drag of one case to $window; the unknown types' source lives until its input ends.
send_drag()
{
    case $1 in
    gone) python3 "$here/xdnd_from_gone_window.py" "$window" ;;
    --never-existed) python3 "$here/xdnd_from_gone_window.py" --never-existed "$window" ;;
    *)
        coproc attack { python3 "$here/xdnd_unknown_types.py" "$1" "$window"; }
        local said=""
        read -r -t "$E2E_PATIENCE" said <&"${attack[0]}"
        [[ $said == sent ]]
        ;;
    esac
}
# Ends the unknown types' source, if there is one.
end_drag()
{
    if [[ -n ${attack_PID:-} ]]; then
        local source=$attack_PID
        eval "exec ${attack[1]}>&-"
        wait "$source"
    fi
}

e2e_start_xvfb
for source in gone --never-existed unknown-atoms unknown-type-list short-type-list; do
    e2e_start_game "$game"
    expect "$source: no XdndAware on the window" "XdndAware:  not found." "$(xprop -id "$window" XdndAware 2>&1)"
    send_drag "$source" || fail "$source: the drag was not sent"
    # The game reads the drag before the key (X keeps the order) and answers it.
    xdotool windowfocus "$window"
    xdotool key --window "$window" s
    wait_for "$E2E_PATIENCE" started_or_ended
    end_drag
    if game_ended; then
        wait "$pid"
        fail "$source: the drag ended the game with status $?: $(head -n 2 "$game_stderr")"
        continue
    fi
    pass "$source: the race starts after the drag"
    python3 "$here/close_window.py" "$window"
    expect_exit "$source: closed after the drag"
done
finish
