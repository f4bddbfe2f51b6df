#!/usr/bin/env bash
# The game starts no D-Bus session bus. With dbus-launch installed, no DBUS_SESSION_BUS_ADDRESS and
# no user bus in XDG_RUNTIME_DIR, libdbus would "autolaunch" a dbus-daemon (and its dbus-launch)
# for SDL, which run on after the game until the X server goes. After the game has run and closed,
# no such process of this script's X display may be left. With a bus address set, the game uses
# that bus as before (it still starts, and closes with status 0).
#
#   bash tests/e2e/session_bus_test.sh build/src/brivona

set -uo pipefail

: "${1:?usage: session_bus_test.sh PATH_TO_BRIVONA}"
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"

command -v dbus-launch >/dev/null || { echo "FAILED: dbus-launch is not installed (tools/setup.sh --test)"; exit 1; }

# The bus processes started for this display: they carry its DISPLAY in their environment.
bus_processes()
{
    local process
    for process in /proc/[0-9]*; do
        case $(cat "$process/comm" 2>/dev/null) in
        dbus-daemon | dbus-launch)
            if tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qx "DISPLAY=$DISPLAY"; then
                echo "${process#/proc/}"
            fi
            ;;
        esac
    done
}

e2e_start_xvfb
mkdir -p "$E2E_WORK/runtime"
chmod 700 "$E2E_WORK/runtime"
e2e_start_game env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$E2E_WORK/runtime" "$game"
python3 "$here/close_window.py" "$window"
expect_exit "no session bus: the game"
left=$(bus_processes)
expect "no session bus: no dbus-daemon or dbus-launch left running" "" "$(echo $left)"
for p in $left; do kill "$p" 2>/dev/null; done # leave nothing of a failed run behind

# A bus of our own, named in the environment: the game runs with it, and it is not the game's to
# end. It runs as this script's job (no --fork, which would make it no child of ours), so that the
# cleanup ends it with the script.
: >"$E2E_WORK/bus.address"
dbus-daemon --session --nofork --print-address=3 3>"$E2E_WORK/bus.address" &
bus_pid=$!
e2e_track "$bus_pid"
wait_for "$E2E_PATIENCE" test -s "$E2E_WORK/bus.address" || fail "the session bus never told its address"
bus_address=$(head -n 1 "$E2E_WORK/bus.address")
e2e_start_game env DBUS_SESSION_BUS_ADDRESS="$bus_address" "$game"
python3 "$here/close_window.py" "$window"
expect_exit "a session bus named: the game"
if kill -0 "$bus_pid" 2>/dev/null; then pass "the named bus still runs"; else fail "the named bus has gone"; fi
finish
