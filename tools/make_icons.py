#!/usr/bin/env python3
"""Makes the desktop icons from the blue car's picture (a 32 x 32 XPM), run by the build:

    python3 tools/make_icons.py assets/BomAzul.xpm OUT_DIR

writes OUT_DIR/SIZE/brivona.png for 16, 32, 48, 64, 128 and 256 and OUT_DIR/brivona.svg.
32, 64, 128 and 256 repeat every pixel 1, 2, 4 and 8 times: the car stays pixel art, never blurred.
16 and 48 cannot be whole multiples; every output pixel is still one pixel of the car, never a
blend: 16 takes one pixel of each 2 x 2 block, the body before the outline (see scaled), 48 is the
nearest neighbour (the car's even rows and columns twice, the odd ones once). The SVG draws one square per opaque pixel (runs of a row merged), with
crisp edges. Only the Python standard library is needed.
"""

import pathlib
import struct
import sys
import zlib

SIZES = (16, 32, 48, 64, 128, 256)
NAME = "brivona"


def read_xpm(path: pathlib.Path) -> list:
    """Rows of (r, g, b, a) tuples; a is 0 for the None colour, 255 otherwise."""
    strings = []
    for line in path.read_text().splitlines():
        line = line.strip()
        if line.startswith('"'):
            strings.append(line[1:line.index('"', 1)])
    width, height, colours, chars = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for entry in strings[1:1 + colours]:
        key, rest = entry[:chars], entry[chars:].split()
        value = rest[rest.index("c") + 1]
        if value.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        elif value.startswith("#") and len(value) == 7:
            palette[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
        else:
            raise SystemExit(f"make_icons.py: {path}: colour {value!r} is not #RRGGBB or None")
    rows = []
    for text in strings[1 + colours:1 + colours + height]:
        rows.append([palette[text[i:i + chars]] for i in range(0, width * chars, chars)])
    if len(rows) != height or any(len(row) != width for row in rows):
        raise SystemExit(f"make_icons.py: {path}: the pixel rows do not match {width} x {height}")
    return rows


def scaled(rows: list, size: int) -> list:
    source = len(rows)
    if size >= source:  # whole multiples, and 48 by nearest neighbour
        return [[rows[y * source // size][x * source // size] for x in range(size)] for y in range(size)]
    # 16: one pixel of each 2 x 2 block. The black outline is most of many blocks and would swallow
    # the body, so the commonest coloured pixel wins; then black; transparent only when all are.
    step = source // size
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            block = [rows[y * step + j][x * step + i] for j in range(step) for i in range(step)]
            opaque = [p for p in block if p[3] == 255]
            coloured = [p for p in opaque if p[:3] != (0, 0, 0)]
            choice = coloured or opaque or block
            row.append(max(choice, key=choice.count))
        out.append(row)
    return out


def png(rows: list) -> bytes:
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def svg(rows: list) -> str:
    size = len(rows)
    rects = []
    for y, row in enumerate(rows):
        x = 0
        while x < size:
            pixel = row[x]
            end = x + 1
            while end < size and row[end] == pixel:
                end += 1
            if pixel[3] == 255:
                colour = "#%02x%02x%02x" % pixel[:3]
                rects.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" fill="{colour}"/>')
            x = end
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}" '
            'shape-rendering="crispEdges">\n' + "\n".join(rects) + "\n</svg>\n")


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    rows = read_xpm(pathlib.Path(sys.argv[1]))
    out = pathlib.Path(sys.argv[2])
    for size in SIZES:
        folder = out / str(size)
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"{NAME}.png").write_bytes(png(scaled(rows, size)))
    (out / f"{NAME}.svg").write_text(svg(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
