#!/usr/bin/env python3
"""Reads the check box "Dificuldade" from the pixels of the game's window.

    python3 check_box.py WINDOW_ID checked   "yes" when the tick shows in the box
    python3 check_box.py WINDOW_ID mark      "yes" when the dotted focus mark frames the caption
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture import Picture  # noqa: E402

BOX_LEFT, BOX_TOP = 213, 435  # the 13 x 13 box, centred in the check box's 17 rows from y = 433
MARK_LEFT = BOX_LEFT + 13 + 4  # the focus mark's left edge, 4 pixels right of the box
BLACK = (0, 0, 0)


def checked(picture: Picture) -> str:
    # The tick's middle column runs through rows 6 to 8 of the box; the unchecked box is white there.
    return "yes" if picture.at(BOX_LEFT + 6, BOX_TOP + 7) == BLACK else "no"


def focus_mark(picture: Picture) -> str:
    # Every other pixel of the mark's left edge is black; without the mark the column is background.
    dots = sum(picture.at(MARK_LEFT, y) == BLACK for y in range(BOX_TOP - 2, min(picture.height, BOX_TOP + 14)))
    return "yes" if dots >= 4 else "no"


def main() -> int:
    if len(sys.argv) != 3 or sys.argv[2] not in ("checked", "mark"):
        print(__doc__, file=sys.stderr)
        return 2
    picture = Picture(sys.argv[1])
    print(checked(picture) if sys.argv[2] == "checked" else focus_mark(picture))
    return 0


if __name__ == "__main__":
    sys.exit(main())
