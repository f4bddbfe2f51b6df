#!/usr/bin/env bash
# The soak run: the real game in its own Xvfb under a storm of input for a given time, closed and
# started again every so often.
#
#   bash tests/e2e/soak.sh [--no-rss] [--restart-every SECONDS] [--log FILE] PATH_TO_BRIVONA SECONDS
#
# Round after round it sends a burst of keys, text and clicks (soak_burst.py: every byte value,
# text in many scripts, the keypad with Num Lock on and off, clicks on every object, the check
# box toggled), then checks that the window answers: a click on "Novo (n)" must bring the cars
# back to the top of the road and a key must set them moving, each within E2E_PATIENCE seconds. After
# each round it samples the game's resident memory. Every --restart-every seconds (default 300)
# it closes the window, alternately by the window manager's close message and by destroying it,
# checks that the game ended with status 0 and printed nothing on stderr, and starts it again.
#
# Fails when a round's check fails, when the game ends by itself or prints anything on stderr, or
# when a game's memory grows past its start-up: the median of its last quarter of samples more
# than SOAK_RSS_SLACK_KB (default 4096) above the largest sample of its first quarter (that one
# is told and the run goes on to its end). SOAK_BURST_KEYS sets a burst's size (1500), and
# SOAK_KEYMAP_TEXT=0 leaves out the characters that the keymap lacks (soak_burst.py). --no-rss
# drops the memory check, for the sanitizer build, whose allocator keeps freed memory on purpose
# (its leak check at exit stands in). --log FILE gets one line per round: time, game, keys, RSS.
# Prints the figures at the end: keys sent and their rate, rounds, the slowest answer, memory.

set -uo pipefail

check_rss=1
restart_every=300
log=/dev/null
while [[ ${1:-} == --* ]]; do
    case $1 in
    --no-rss) check_rss=0 ;;
    --restart-every) restart_every=$2; shift ;;
    --log) log=$2; shift ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
: "${1:?usage: soak.sh [options] PATH_TO_BRIVONA SECONDS}"
game=$(realpath "$1")
duration=${2:?usage: soak.sh [options] PATH_TO_BRIVONA SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
slack_kb=${SOAK_RSS_SLACK_KB:-4096}
start_line="1 1 1 1 1 1 1"
burst_keys=${SOAK_BURST_KEYS:-1500}

scene() { python3 "$here/scene.py" "$window" "$@"; }
rss_kb() { awk '/^VmRSS:/{print $2}' "/proc/$pid/status" 2>/dev/null; }
now_ms() { date +%s%3N; }

total_keys=0
memory_failures=0 # the run goes on after these, to the end; any other failure stops it
rounds=0
games=0
slowest_ms=0
memory_report=""

# Whether the game still runs; if not, says so with its status and stderr.
game_runs()
{
    if kill -0 "$pid" 2>/dev/null; then
        return 0
    fi
    fail "game $games ended by itself"
    e2e_report_window_state
    return 1
}

# The memory check of one game, from its samples.
check_memory()
{
    local samples=("$@") n=$# quarter
    quarter=$(( n / 4 ))
    if ((n < 8)); then
        memory_report+="  game $games: ${samples[*]:-none} kB (too few samples to judge)"$'\n'
        return
    fi
    local start_max end_median
    start_max=$(printf '%s\n' "${samples[@]:0:quarter}" | sort -n | tail -n 1)
    end_median=$(printf '%s\n' "${samples[@]:n-quarter}" | sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}')
    local line="game $games: $n samples, first quarter up to $start_max kB, last quarter's median $end_median kB"
    line+=", least $(printf '%s\n' "${samples[@]}" | sort -n | head -n 1), most $(printf '%s\n' "${samples[@]}" | sort -n | tail -n 1) kB"
    memory_report+="  $line"$'\n'
    if ((check_rss)) && ((end_median > start_max + slack_kb)); then
        fail "memory grows: $line"
        memory_failures=$((memory_failures + 1))
    fi
}

# close_game HOW: closes the window (the close message or destroying it) and checks the exit.
close_game()
{
    if [[ $1 == message ]]; then
        python3 "$here/close_window.py" "$window"
    else
        xdotool windowclose "$window"
    fi
    expect_exit "game $games closed ($1)"
}

# One round's check that the window answers; the time it took, in ms, goes to $answer_ms.
check_answers()
{
    local started got
    started=$(now_ms)
    xdotool mousemove --window "$window" 240 391 click --delay 1 1
    got=$(poll "$E2E_PATIENCE" "$start_line" scene cars)
    if [[ $got != "$start_line" ]]; then
        game_runs || return 1 # the window is gone with the game: its status says why
        fail "round $rounds: the cars never came back to the top of the road after \"Novo (n)\" (saw $got)"
        return 1
    fi
    xdotool key s
    got=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
    if [[ $got == "$start_line" ]]; then
        game_runs || return 1
        fail "round $rounds: a key did not start the race"
        return 1
    fi
    answer_ms=$(( $(now_ms) - started ))
}

e2e_start_xvfb 1024x768x24
started_at=$SECONDS
close_how=message
while ((SECONDS - started_at < duration)) && ((failures == memory_failures)); do
    games=$((games + 1))
    e2e_start_game "$game"
    xdotool windowfocus --sync "$window"
    game_started=$SECONDS
    samples=()
    while ((SECONDS - game_started < restart_every)) && ((SECONDS - started_at < duration)); do
        rounds=$((rounds + 1))
        sent=$(python3 "$here/soak_burst.py" "$window" "$rounds" "$burst_keys") || {
            fail "round $rounds: xdotool failed"
            break
        }
        total_keys=$((total_keys + sent))
        game_runs || break
        check_answers || break
        ((answer_ms > slowest_ms)) && slowest_ms=$answer_ms
        samples+=("$(rss_kb)")
        echo "$((SECONDS - started_at)) $games $total_keys ${samples[-1]}" >>"$log"
        if [[ -s $game_stderr ]]; then
            fail "game $games wrote on stderr: $(head -c 2000 "$game_stderr")"
            e2e_report_window_state
            break
        fi
    done
    ((failures == memory_failures)) || break
    check_memory "${samples[@]}"
    close_game "$close_how"
    [[ $close_how == message ]] && close_how=destroy || close_how=message
done

elapsed=$((SECONDS - started_at))
echo "soak: $elapsed s, $games game(s), $rounds round(s), $total_keys keys ($((total_keys / (elapsed > 0 ? elapsed : 1))) a second)," \
    "slowest answer $slowest_ms ms"
printf '%s' "$memory_report"
finish
