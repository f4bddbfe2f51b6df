#!/usr/bin/env python3
"""Reads the error box's window from its pixels.

    python3 error_box.py WINDOW_ID look   "classic" when it shows the grey face, the red stop sign
                                          and black text and frame; otherwise what it found
    python3 error_box.py WINDOW_ID ok     the OK button's centre, "X Y" in the window's pixels
    python3 error_box.py WINDOW_ID face   how many pixels of any window show the box's grey face
    python3 error_box.py WINDOW_ID bounds "X Y W H" of the box's grey face within a larger picture
                                          (a compositor's output); "none" without it
WINDOW_ID may also be an image file (picture.py).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture import Picture  # noqa: E402

FACE, RED, BLACK = (192, 192, 192), (255, 0, 0), (0, 0, 0)
BUTTON_HEIGHT, MARGIN = 23, 11


def look(picture: Picture) -> str:
    counts = {FACE: 0, RED: 0, BLACK: 0}
    for y in range(picture.height):
        for x in range(picture.width):
            colour = picture.at(x, y)
            if colour in counts:
                counts[colour] += 1
    area = picture.width * picture.height
    if counts[FACE] * 2 > area and counts[RED] > 300 and counts[BLACK] > 150:
        return "classic"
    return f"face {counts[FACE]}/{area}, red {counts[RED]}, black {counts[BLACK]}"


def face_bounds(picture: Picture) -> str:
    # The rows and columns where the face fills a stretch of 60 pixels or more: the box, not the
    # few grey pixels of the game's own check box.
    rows = [y for y in range(picture.height) if picture.row(y).count(bytes(FACE) * 60) > 0]
    if not rows:
        return "none"
    top, bottom = rows[0], rows[-1]
    columns = [x for x in range(picture.width) if sum(picture.at(x, y) == FACE for y in range(top, bottom + 1)) >= 20]
    return f"{columns[0]} {top} {columns[-1] - columns[0] + 1} {bottom - top + 1}" if columns else "none"


def main() -> int:
    if len(sys.argv) != 3 or sys.argv[2] not in ("look", "ok", "face", "bounds"):
        print(__doc__, file=sys.stderr)
        return 2
    picture = Picture(sys.argv[1])
    if sys.argv[2] == "look":
        print(look(picture))
    elif sys.argv[2] == "bounds":
        print(face_bounds(picture))
    elif sys.argv[2] == "face":
        print(sum(picture.at(x, y) == FACE for y in range(picture.height) for x in range(picture.width)))
    else:
        print(picture.width // 2, picture.height - MARGIN - BUTTON_HEIGHT // 2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
