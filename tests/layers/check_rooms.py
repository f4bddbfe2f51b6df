#!/usr/bin/env python3
"""Fails when a file of the component layer includes one of a room above its own, or when the
shared SDL backend includes a platform's room. The rooms, bottom first: base, paint, controls,
loop; the backend (sdl/) stands above them all, and each platform's room (sdl/x11/, ...) above it."""
import pathlib
import re
import sys

ROOMS = ["base", "paint", "controls", "loop", "sdl"]
INCLUDE = re.compile(r'#include\s+"platform/([a-z0-9_]+)/(?:([a-z0-9_]+)/)?')


def rank(room, sub):
    if room == "sdl" and sub is not None:
        return len(ROOMS) # a platform's room
    return ROOMS.index(room) if room in ROOMS else None


def main(platform_dir):
    root = pathlib.Path(platform_dir)
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        parts = path.relative_to(root).parts
        own = rank(parts[0], parts[1] if parts[0] == "sdl" and len(parts) > 2 else None)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line.strip())
            if not match:
                continue
            other = rank(match.group(1), match.group(2) if match.group(1) == "sdl" and match.group(2) and
                         not match.group(2).endswith(".h") else None)
            if own is not None and other is not None and other > own:
                faults.append(f"{path}:{number}: includes a room above its own: {line.strip()}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
