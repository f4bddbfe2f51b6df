#!/usr/bin/env python3
"""Reads the game's scene from the pixels of its window (ImageMagick's import takes them).

    python3 scene.py WINDOW_ID cars     the top row of each lane's car body, lanes 1 to 7 ("-": none)
    python3 scene.py WINDOW_ID player   the lane of the player's green car (0: not found)
    python3 scene.py WINDOW_ID crashed  "yes" when the player's car shows the wreck's fire
    python3 scene.py WINDOW_ID icon     "car" when the window's icon is the blue car at lane 1's start
    python3 scene.py WINDOW_ID save F   the client area as an image file
WINDOW_ID may also be an image file of the client area (a part of a compositor's screen, say).
"""

import os
import subprocess
import sys

from picture import Picture

LANES = [32, 64, 96, 128, 160, 192, 224]
BLUE, RED, DARK_GREEN, GREY = (0, 0, 255), (255, 0, 0), (0, 128, 0), (128, 128, 128)
LANE_BODY = [BLUE, RED, BLUE, BLUE, RED, BLUE, BLUE]
ROAD_BOTTOM = 368
PLAYER_TOP = 288
CAR_SIZE = 32


def car_tops(picture: Picture) -> str:
    # Column 16 of a car shows its body colour from row 1 down: the first such row, per lane.
    tops = []
    for left, body in zip(LANES, LANE_BODY):
        top = next((y for y in range(ROAD_BOTTOM) if picture.at(left + 16, y) == body), None)
        tops.append("-" if top is None else str(top))
    return " ".join(tops)


def player_lane(picture: Picture) -> int:
    # The green body fills columns 12 to 20 of the car's rows 2 to 23, intact or wrecked at the nose.
    counts = []
    for left in LANES:
        counts.append(sum(picture.at(x, y) == DARK_GREEN for x in range(left + 12, left + 21)
                          for y in range(PLAYER_TOP + 2, PLAYER_TOP + 24)))
    best = max(range(len(LANES)), key=lambda lane: counts[lane])
    return best + 1 if counts[best] >= 8 else 0


def player_crashed(picture: Picture) -> str:
    # The intact car has no red; the wreck burns in rows 0 to 11.
    lane = player_lane(picture)
    if lane == 0:
        return "no"
    left = LANES[lane - 1]
    fire = sum(picture.at(x, y) == RED for x in range(left, left + CAR_SIZE) for y in range(PLAYER_TOP, PLAYER_TOP + 12))
    return "yes" if fire >= 4 else "no"


def icon_is_car(window: str, picture: Picture) -> str:
    values = subprocess.run(["xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"],
                            check=True, capture_output=True, text=True).stdout
    numbers = [int(v) for v in values.split("=", 1)[1].replace(",", " ").split()]
    width, height, argb = numbers[0], numbers[1], numbers[2:]
    if (width, height) != (CAR_SIZE, CAR_SIZE) or len(argb) < width * height:
        return f"icon of {width} x {height}"
    # Carro1 starts at (32, 0) on the grey road with the intact blue car: opaque icon pixels must
    # match it, transparent ones show the road.
    for y in range(height):
        for x in range(width):
            pixel = argb[y * width + x]
            shown = picture.at(LANES[0] + x, y)
            expected = ((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255) if pixel >> 24 == 255 else GREY
            if pixel >> 24 not in (0, 255) or shown != expected:
                return f"differs at ({x}, {y})"
    return "car"


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    window, what = sys.argv[1], sys.argv[2]
    if what == "save":
        # import waits for a click when the window is gone: the same deadline as Picture's.
        deadline = float(os.environ.get("E2E_IMPORT_DEADLINE", "30"))
        subprocess.run(["import", "-window", window, sys.argv[3]], check=True, timeout=deadline)
        return 0
    picture = Picture(window)
    if what == "cars":
        print(car_tops(picture))
    elif what == "player":
        print(player_lane(picture))
    elif what == "crashed":
        print(player_crashed(picture))
    elif what == "icon":
        print(icon_is_car(window, picture))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
