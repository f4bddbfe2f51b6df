#!/usr/bin/env python3
"""Packs PNG pictures into one Windows icon file, run by the Windows build:

    python3 tools/make_ico.py OUT.ico PNG...

Each PNG (square, 1 to 256 pixels, as tools/make_icons.py makes them) becomes one entry of the
icon as it is: Windows reads PNG entries since Vista. Only the Python standard library is needed.
"""

import pathlib
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data: bytes, name: str) -> tuple:
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        sys.exit(f"make_ico.py: {name} is not a PNG file")
    width, height = struct.unpack(">II", data[16:24])
    if width != height or not 1 <= width <= 256:
        sys.exit(f"make_ico.py: {name} is {width} x {height}; an icon entry is square, 1 to 256 pixels")
    return width, height


def main() -> None:
    if len(sys.argv) < 3:
        sys.exit("usage: make_ico.py OUT.ico PNG...")
    out = pathlib.Path(sys.argv[1])
    pictures = [(name, pathlib.Path(name).read_bytes()) for name in sys.argv[2:]]
    header = struct.pack("<HHH", 0, 1, len(pictures))  # reserved, type 1 (icon), count
    offset = len(header) + 16 * len(pictures)
    directory = b""
    for name, data in pictures:
        width, height = png_size(data, name)
        # 256 is written as 0; no palette; one plane; 32 bits per pixel.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out.write_bytes(header + directory + b"".join(data for _, data in pictures))


if __name__ == "__main__":
    main()
