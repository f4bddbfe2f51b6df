#!/usr/bin/env python3
"""Compares what a screen shows with the replay tool's shots (any image ImageMagick reads).

    python3 pictures.py find SCREEN SHOT            where SHOT appears pixel for pixel in SCREEN:
                                                    "X,Y" of its top-left corner, or "none"
    python3 pictures.py scaled WINDOW SHOT S [BITS] "same" when every pixel of WINDOW is the pixel
                                                    of SHOT at (x / S, y / S), each block S x S and
                                                    WINDOW exactly S times SHOT's size; compares
                                                    the top BITS bits of each channel (8 by default:
                                                    all of them); else the first difference
"""

import sys

from picture import Picture


def find(screen: Picture, shot: Picture) -> str:
    first = shot.row(0)
    for y in range(screen.height - shot.height + 1):
        line = screen.row(y)
        at = line.find(first)
        while at >= 0:
            if at % 3 == 0:
                x = at // 3
                if all(screen.row(y + r, x, shot.width) == shot.row(r) for r in range(1, shot.height)):
                    return f"{x},{y}"
            at = line.find(first, at + 1)
    return "none"


def scaled(window: Picture, shot: Picture, scale: int, bits: int) -> str:
    if (window.width, window.height) != (shot.width * scale, shot.height * scale):
        return f"size {window.width}x{window.height}, not {shot.width * scale}x{shot.height * scale}"
    drop = 8 - bits
    for y in range(window.height):
        for x in range(window.width):
            got, want = window.at(x, y), shot.at(x // scale, y // scale)
            if tuple(c >> drop for c in got) != tuple(c >> drop for c in want):
                return f"at {x},{y}: {got}, not {want} (the shot's {x // scale},{y // scale})"
    return "same"


def main() -> None:
    if len(sys.argv) >= 4 and sys.argv[1] == "find":
        print(find(Picture(sys.argv[2]), Picture(sys.argv[3])))
    elif len(sys.argv) in (5, 6) and sys.argv[1] == "scaled":
        bits = int(sys.argv[5]) if len(sys.argv) == 6 else 8
        print(scaled(Picture(sys.argv[2]), Picture(sys.argv[3]), int(sys.argv[4]), bits))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
