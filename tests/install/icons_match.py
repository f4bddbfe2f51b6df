#!/usr/bin/env python3
"""Checks the installed icons against the blue car's picture, reading both with ImageMagick (not
with the script that made the icons):

    python3 icons_match.py CAR_XPM HICOLOR_DIR ICON_NAME

  - 32, 64, 128 and 256: every pixel is the car's pixel under it at that whole scale;
  - 16 and 48: the right size, and every pixel one of the car's colours (no blend);
  - scalable: the squares of the SVG, drawn on a 32 x 32 grid, are the car exactly.
Prints one line per icon; status 1 when any differs.
"""

import subprocess
import sys
import xml.etree.ElementTree as ElementTree

TRANSPARENT = (0, 0, 0, 0)


def pixels(path: str) -> tuple:
    """(width, height, rows of RGBA tuples), fully transparent pixels as TRANSPARENT."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True).stdout
    width, height = (int(v) for v in size.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    flat = [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]
    flat = [TRANSPARENT if p[3] == 0 else p for p in flat]
    return width, height, [flat[y * width:(y + 1) * width] for y in range(height)]


def check_scaled(car: list, icon: tuple, size: int) -> str:
    width, height, rows = icon
    if (width, height) != (size, size):
        return f"{width} x {height}"
    scale = size // len(car)
    for y in range(size):
        for x in range(size):
            if rows[y][x] != car[y // scale][x // scale]:
                return f"differs at ({x}, {y}): {rows[y][x]}, the car has {car[y // scale][x // scale]}"
    return "ok"


def check_palette(car: list, icon: tuple, size: int) -> str:
    width, height, rows = icon
    if (width, height) != (size, size):
        return f"{width} x {height}"
    colours = {p for row in car for p in row}
    for y in range(size):
        for x in range(size):
            if rows[y][x] not in colours:
                return f"({x}, {y}) is {rows[y][x]}, not one of the car's colours"
    return "ok"


def check_svg(car: list, path: str) -> str:
    root = ElementTree.parse(path).getroot()
    size = len(car)
    if root.get("viewBox") != f"0 0 {size} {size}":
        return f"viewBox {root.get('viewBox')}"
    drawn = [[TRANSPARENT] * size for _ in range(size)]
    for rect in root.iter("{http://www.w3.org/2000/svg}rect"):
        x, y, w, h = (int(rect.get(k)) for k in ("x", "y", "width", "height"))
        colour = rect.get("fill")
        rgba = (int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16), 255)
        for j in range(y, y + h):
            for i in range(x, x + w):
                drawn[j][i] = rgba
    for y in range(size):
        for x in range(size):
            if drawn[y][x] != car[y][x]:
                return f"differs at ({x}, {y}): {drawn[y][x]}, the car has {car[y][x]}"
    return "ok"


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    xpm, hicolor, name = sys.argv[1:]
    _, _, car = pixels(xpm)
    results = {}
    for size in (32, 64, 128, 256):
        results[size] = check_scaled(car, pixels(f"{hicolor}/{size}x{size}/apps/{name}.png"), size)
    for size in (16, 48):
        results[size] = check_palette(car, pixels(f"{hicolor}/{size}x{size}/apps/{name}.png"), size)
    results["scalable"] = check_svg(car, f"{hicolor}/scalable/apps/{name}.svg")
    for icon, result in results.items():
        print(f"icon {icon}: {result}")
    return 0 if all(r == "ok" for r in results.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
