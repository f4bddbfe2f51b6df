#!/usr/bin/env python3
"""What the test suite started and left running.

Every test runs with BRIVONA_SUITE=BUILD_DIR in its environment (tests/CMakeLists.txt), which
every process it starts inherits: an X server, a window manager, a game, a D-Bus daemon that
forked away from its parent. The first test of a run marks the moment it starts; the last finds
each process that still runs, carries the mark of this build in its environment and began after
that moment, says which, ends it and fails.

  left_running.py mark FILE BUILD_DIR     (the first test)
  left_running.py check FILE BUILD_DIR    (the last)

A process started with an emptied environment (env -i) carries no mark and is not seen.
"""
import os
import pathlib
import signal
import sys


def start_ticks(pid):
    """When the process began, in clock ticks since the boot (field 22 of /proc/PID/stat)."""
    stat = pathlib.Path(f'/proc/{pid}/stat').read_text()
    return int(stat[stat.rindex(')') + 2:].split()[19])


def parent(pid):
    stat = pathlib.Path(f'/proc/{pid}/stat').read_text()
    return int(stat[stat.rindex(')') + 2:].split()[1])


def ancestors():
    pids, pid = set(), os.getpid()
    while pid > 1:
        pids.add(pid)
        try:
            pid = parent(pid)
        except OSError:
            break
    return pids


def left_running(since, mark):
    found, mine = [], ancestors()
    for entry in pathlib.Path('/proc').iterdir():
        if not entry.name.isdigit() or int(entry.name) in mine:
            continue
        try:
            if mark not in (entry / 'environ').read_bytes().split(b'\0') or start_ticks(entry.name) < since:
                continue
            command = (entry / 'cmdline').read_bytes().replace(b'\0', b' ').decode(errors='replace').strip()
        except OSError:
            continue  # gone meanwhile, or not ours to read
        found.append((int(entry.name), command or (entry / 'comm').read_text().strip()))
    return sorted(found)


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ('mark', 'check'):
        sys.exit(__doc__.split('\n\n')[2])
    what, file, build = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3]
    if what == 'mark':
        file.write_text(f'{start_ticks(os.getpid())}\n')
        return
    since = int(file.read_text())
    left = left_running(since, f'BRIVONA_SUITE={build}'.encode())
    if not left:
        print('nothing the suite started runs on')
        return
    print(f'FAILED: {len(left)} process(es) the suite started still run; ending them:')
    for pid, command in left:
        print(f'  {pid}: {command}')
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    sys.exit(1)


if __name__ == '__main__':
    main()
