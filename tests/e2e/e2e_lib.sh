# Shared helpers for the end-to-end scripts in this folder: source it, do not run it.
#
#   here=$(cd "$(dirname "$0")" && pwd)
#   source "$here/e2e_lib.sh"
#
# Every end-to-end script should start its X server, window manager and game through these, so
# that a slow first start (a font cache being rebuilt, a loaded machine) delays a test instead of
# failing it, and a failure says what was on the screen. What it gives:
#   pass / fail / expect / poll / poll_change / finish   checks, deadline polls, the summary
#   wait_for SECONDS COMMAND...   runs COMMAND until it succeeds; status 1 when the deadline passes
#   e2e_track PID                 kill PID when the script ends (a temporary $E2E_WORK is removed too)
#   e2e_start_xvfb [SCREEN [OPTION...]]  a private Xvfb on a free display number, with Xvfb's
#                                 OPTIONs; sets DISPLAY
#   e2e_start_wm COMMAND...       a window manager, once it really manages new windows; sets wm_pid
#   e2e_stop_wm                   ends it and waits for it
#   e2e_start_game [--log N] GAME [ARGS]  the game, until its window is shown; sets pid and window
#   e2e_start_wine_game CAPTION SIZE EXE [ARGS]  the same for the Windows game under Wine
#   expect_exit WHAT              the game ($pid) ends with status 0 and nothing on stderr
#   activate WINDOW               gives WINDOW the focus, as a click would (under_wm=1 under a WM)
#   e2e_import ARGS...            ImageMagick's import with a deadline (E2E_IMPORT_DEADLINE, 30 s):
#                                 on a window that is gone, import would wait for a click for ever
#   e2e_report_window_state       what a failed wait saw: the game's status and stderr, its windows,
#                                 the window tree, the window manager
# Deadlines are generous (E2E_PATIENCE seconds, 60 by default): they only bound a failing run, a
# passing one waits just as long as the machine needs.
#
# Seeds for brivona-seeded, brivona-refused-timer and brivona-pad-game (seeded_game.cpp): with
# one, every race draws the same lane intervals, so a script can pick a race where what it checks
# holds whatever the machine's load does to the timing:
#   E2E_SEED_RIGHT_LANES_STILL  lanes 1 to 3 tick every 10, 17 and 36 ms; lanes 4 to 7 draw 0 and
#                               never tick: their cars stay on the top row, and a player in lanes
#                               4 to 7 (the start lane and every lane right of it) is never hit.
#   E2E_SEED_START_LANE_CRASH   lane 4 ticks every 10 ms: its car hits a player left on the start
#                               lane at its first pass, half a second into the race; the other
#                               lanes tick every 23 to 96 ms.
E2E_SEED_RIGHT_LANES_STILL=747725063
E2E_SEED_START_LANE_CRASH=168

E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_PATIENCE=${E2E_PATIENCE:-60}
E2E_WORK=$(mktemp -d)
e2e_pids=()
failures=0

# e2e_cleanup: ends the tracked processes that still run. Only those: the number of one that has
# ended may already be another process's (numbers come round within minutes on a busy machine),
# a game of another script run beside this one, say, which a SIGTERM would close without a word.
e2e_cleanup()
{
    local p running
    running=" $(jobs -rp | tr '\n' ' ') "
    for p in "${e2e_pids[@]}"; do
        if [[ $running == *" $p "* ]]; then
            kill "$p" 2>/dev/null
        fi
    done
    for p in "${e2e_pids[@]}"; do
        wait "$p" 2>/dev/null
    done
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

e2e_track() { e2e_pids+=("$1"); }

pass() { echo "ok: $*"; }
fail()
{
    echo "FAILED: $*"
    failures=$((failures + 1))
}

expect()
{
    local what=$1 expected=$2 got=$3
    if [[ $got == "$expected" ]]; then
        pass "$what"
    else
        fail "$what: expected '$expected', got '$got'"
    fi
}

# deadline_in SECONDS: the wall clock's microsecond SECONDS (whole) from now; past DEADLINE:
# whether it has come. Not $SECONDS: it counts whole seconds, so "SECONDS + 1" may come a few
# milliseconds after it is set, and a close answered in 40 ms would fail a one-second wait.
deadline_in() { echo $((${EPOCHREALTIME/[.,]/} + $1 * 1000000)); }
past() { ((${EPOCHREALTIME/[.,]/} >= $1)); }

# poll SECONDS EXPECTED COMMAND...: runs COMMAND until it prints EXPECTED; prints the last output.
poll()
{
    local deadline expected=$2 got
    deadline=$(deadline_in "$1")
    shift 2
    while :; do
        got=$("$@" 2>/dev/null)
        if [[ $got == "$expected" ]] || past "$deadline"; then
            echo "$got"
            return
        fi
        sleep 0.05
    done
}

# poll_change SECONDS OLD COMMAND...: runs COMMAND until it prints something else than OLD.
poll_change()
{
    local deadline old=$2 got
    deadline=$(deadline_in "$1")
    shift 2
    while :; do
        got=$("$@" 2>/dev/null)
        if [[ $got != "$old" ]] || past "$deadline"; then
            echo "$got"
            return
        fi
        sleep 0.05
    done
}

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds; fails when the deadline passes.
wait_for()
{
    local deadline
    deadline=$(deadline_in "$1")
    shift
    until "$@"; do
        past "$deadline" && return 1
        sleep 0.02
    done
}

# finish: the summary line and the script's status.
finish()
{
    if ((failures > 0)); then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# e2e_start_xvfb [SCREEN [OPTION...]]: a private Xvfb, ready once it has written its number to
# -displayfd. -noreset: otherwise the server resets whenever its last client leaves (any of the
# short-lived xdotool or xprop runs the checks make) and refuses connections meanwhile, so a game
# starting just then "cannot connect". The number is drawn at random from a wide range, not found
# by Xvfb's own search from :0, so that scripts started side by side (or in chroots, which share
# the abstract sockets) rarely meet; a number with a lock or a socket is skipped, and another is
# tried when Xvfb quits.
e2e_start_xvfb()
{
    local screen=${1:-1024x768x24} attempt number ready xvfb deadline
    shift $(($# > 0 ? 1 : 0))
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        number=$((1000 + (RANDOM * 32768 + RANDOM) % 29000))
        if [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] ||
            grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null; then
            continue
        fi
        : >"$E2E_WORK/display"
        Xvfb ":$number" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$E2E_WORK/display" \
            2>"$E2E_WORK/xvfb.log" &
        xvfb=$!
        e2e_xvfb_pid=$xvfb
        deadline=$((SECONDS + E2E_PATIENCE))
        ready=""
        while [[ -z $ready ]] && kill -0 "$xvfb" 2>/dev/null && ((SECONDS < deadline)); do
            sleep 0.05
            ready=$(head -n 1 "$E2E_WORK/display")
        done
        if [[ -n $ready ]]; then
            e2e_track "$xvfb"
            export DISPLAY=":$ready"
            return
        fi
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
        ((SECONDS < deadline)) || break
    done
    echo "FAILED: Xvfb did not start (last tried :$number); its output:"
    sed 's/^/  | /' "$E2E_WORK/xvfb.log"
    exit 1
}

# e2e_start_wm COMMAND...: starts the window manager and waits until it shows a probe window: its
# announcement on the root window comes before it is ready to manage windows.
e2e_start_wm()
{
    "$@" >"$E2E_WORK/wm.log" 2>&1 &
    wm_pid=$!
    e2e_track "$wm_pid"
    if ! python3 "$E2E_LIB_DIR/wm_ready.py" "$E2E_PATIENCE" 2>"$E2E_WORK/wm_ready.log"; then
        echo "FAILED: the window manager ($*) never became ready: $(cat "$E2E_WORK/wm_ready.log")"
        if kill -0 "$wm_pid" 2>/dev/null; then echo "  it still runs"; else echo "  it has ended"; fi
        echo "  its output:"
        sed 's/^/  | /' "$E2E_WORK/wm.log"
        exit 1
    fi
}

e2e_stop_wm()
{
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
}

# e2e_wait_for_window PID: $window, the first visible window of PID, or "" if none shows within
# E2E_PATIENCE or PID ends first.
e2e_wait_for_window()
{
    local deadline=$((SECONDS + E2E_PATIENCE))
    window=""
    while [[ -z $window ]] && kill -0 "$1" 2>/dev/null && ((SECONDS < deadline)); do
        window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
        [[ -n $window ]] || sleep 0.1
    done
}

# e2e_start_game [--log N] GAME [ARGS...]: runs the game (stdout and stderr in $E2E_WORK/stdout
# and stderr, or stdout.N and stderr.N with --log N) and waits until one of its windows is shown;
# sets pid, window (its client window) and game_stderr. Fails the script with a report when the
# game ends first or shows nothing in time.
e2e_start_game()
{
    local suffix=""
    if [[ $1 == --log ]]; then
        suffix=".$2"
        shift 2
    fi
    game_stderr="$E2E_WORK/stderr$suffix"
    "$@" >"$E2E_WORK/stdout$suffix" 2>"$game_stderr" &
    pid=$!
    e2e_track "$pid"
    e2e_wait_for_window "$pid"
    if [[ -z $window ]]; then
        fail "the game shows no window"
        e2e_report_window_state
        exit 1
    fi
}

# e2e_start_wine_game CAPTION SIZE EXE [ARGS...]: the Windows game under Wine (stdout and stderr
# in $E2E_WORK) until its window shows: Wine sets no _NET_WM_PID, so the window is the visible one
# named CAPTION whose client area is SIZE (WxH; Wine may map it at another size first). Sets pid,
# window and game_stderr; fails the script with a report as e2e_start_game does.
e2e_start_wine_game()
{
    local caption=$1 size=$2 deadline=$((SECONDS + E2E_PATIENCE)) found
    shift 2
    game_stderr=$E2E_WORK/stderr
    wine "$@" >"$E2E_WORK/stdout" 2>"$game_stderr" &
    pid=$!
    e2e_track "$pid"
    window=""
    while [[ -z $window ]] && kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
        found=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1)
        if [[ -n $found ]] && [[ $(xwininfo -id "$found" 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}') == "$size" ]]; then
            window=$found
        else
            sleep 0.1
        fi
    done
    if [[ -z $window ]]; then
        fail "the game shows no window"
        e2e_report_window_state
        exit 1
    fi
}

# expect_exit WHAT: the game ($pid) ends, with status 0 and nothing on stderr.
expect_exit()
{
    local what=$1 deadline=$((SECONDS + E2E_PATIENCE)) status
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$what: the game still runs"
        kill -9 "$pid"
        return
    fi
    wait "$pid"
    status=$?
    expect "$what: exit status" 0 "$status"
    expect "$what: nothing on stderr" "" "$(cat "$game_stderr")"
}

# activate WINDOW: as a click on it would, under a window manager (under_wm=1) or without one
# (where xdotool's windowactivate would wait for ever).
under_wm=0
activate()
{
    if ((under_wm)); then
        xdotool windowactivate --sync "$1"
    else
        xdotool windowfocus --sync "$1"
    fi
}

export E2E_IMPORT_DEADLINE=${E2E_IMPORT_DEADLINE:-30}
e2e_import()
{
    timeout "$E2E_IMPORT_DEADLINE" import "$@"
    local status=$?
    ((status != 124)) || echo "import $*: no picture within $E2E_IMPORT_DEADLINE s (is the window gone?)" >&2
    return "$status"
}

# e2e_report_window_state: for a failed wait on the game ($pid): is it still running, what did it
# print, which windows does it have and in what state, and the whole window tree.
e2e_report_window_state()
{
    local status w
    if kill -0 "$pid" 2>/dev/null; then
        echo "  the game still runs (pid $pid)"
    else
        wait "$pid"
        status=$?
        echo "  the game has ended with status $status"
    fi
    echo "  its stderr:"
    sed 's/^/  | /' "${game_stderr:-$E2E_WORK/stderr}"
    echo "  its windows:"
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do
        echo "  | $w $(xwininfo -id "$w" | awk '/Map State/{print $3}'), $(xprop -id "$w" WM_STATE | head -n 1)," \
            "parent $(xwininfo -tree -id "$w" | awk '/Parent window id/{print $4}')"
    done
    if [[ -n ${wm_pid:-} ]]; then
        if kill -0 "$wm_pid" 2>/dev/null; then echo "  the window manager runs"; else echo "  the window manager has ended"; fi
        sed 's/^/  | /' "$E2E_WORK/wm.log"
    fi
    if [[ -n ${e2e_xvfb_pid:-} ]]; then
        if kill -0 "$e2e_xvfb_pid" 2>/dev/null; then echo "  Xvfb $DISPLAY runs"; else echo "  Xvfb $DISPLAY has ended"; fi
        sed 's/^/  | /' "$E2E_WORK/xvfb.log"
    fi
    echo "  the window tree of $DISPLAY:"
    xwininfo -root -tree 2>&1 | sed 's/^/  | /'
}
