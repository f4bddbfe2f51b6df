#!/usr/bin/env python3
"""Writes a window's properties as no window manager would: first the ones SDL reads as 32-bit
items (_NET_WM_STATE as atoms, _NET_FRAME_EXTENTS as four numbers) in 8 and 16 bits, then COUNT
random ones: names among those (and the window's captions, hints and names of no meaning), types
among ATOM, CARDINAL, STRING, UTF8_STRING, INTEGER and atoms of no meaning, 8, 16 or 32 bits, 0 to
4,097 bytes, now and then deleted. The same SEED writes the same properties. Talks to libX11
through ctypes.

    python3 property_flood.py WINDOW_ID COUNT SEED
"""

import ctypes
import random
import sys

from xlib_messages import load_x11

PROP_MODE_REPLACE = 0
GUARDED = [b"_NET_WM_STATE", b"_NET_FRAME_EXTENTS"]
OTHERS = [b"WM_NAME", b"_NET_WM_NAME", b"WM_ICON_NAME", b"WM_HINTS", b"WM_NORMAL_HINTS", b"_MOTIF_WM_HINTS",
          b"WM_CLASS", b"_NET_WM_ICON"]
TYPES = [b"ATOM", b"CARDINAL", b"STRING", b"UTF8_STRING", b"INTEGER", b"WINDOW"]


def main() -> int:
    if len(sys.argv) != 4:
        print("usage: property_flood.py WINDOW_ID COUNT SEED", file=sys.stderr)
        return 2
    window, count, seed = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
    x11 = load_x11()
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    x11.XDeleteProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        print("property_flood.py: cannot open the display", file=sys.stderr)
        return 1
    atom = lambda name: x11.XInternAtom(display, name, False)  # noqa: E731

    def write(name: bytes, kind: bytes, format_bits: int, data: bytes) -> None:
        # Xlib takes 16-bit items as shorts and 32-bit items as longs (8 bytes each here).
        item = {8: 1, 16: 2, 32: 8}[format_bits]
        items = len(data) // {8: 1, 16: 2, 32: 4}[format_bits]
        buffer = ctypes.create_string_buffer(max(8, items * item))
        if format_bits == 32:
            longs = (ctypes.c_long * max(1, items)).from_buffer(buffer)
            for i in range(items):
                longs[i] = int.from_bytes(data[4 * i:4 * i + 4], "little")
        elif format_bits == 16:
            ctypes.memmove(buffer, data, items * 2)
        else:
            ctypes.memmove(buffer, data, items)
        x11.XChangeProperty(display, window, atom(name), atom(kind), format_bits, PROP_MODE_REPLACE, buffer, items)

    for name, kind in ((b"_NET_WM_STATE", b"ATOM"), (b"_NET_FRAME_EXTENTS", b"CARDINAL")):
        for format_bits in (8, 16):
            write(name, kind, format_bits, b"\x01" * 4097)
            write(name, kind, format_bits, b"\x01" * 4)
    x11.XSync(display, False)

    rng = random.Random(seed)
    for n in range(count):
        roll = rng.random()
        if roll < 0.4:
            name = rng.choice(GUARDED)
        elif roll < 0.7:
            name = rng.choice(OTHERS)
        else:
            name = b"BRIVONA_FLOOD_%d" % rng.randrange(64)
        if rng.random() < 0.05:
            x11.XDeleteProperty(display, window, atom(name))
            continue
        kind = rng.choice(TYPES) if rng.random() < 0.8 else b"BRIVONA_TYPE_%d" % rng.randrange(16)
        size = rng.choice([0, 1, 3, 4, 16, 17, rng.randrange(4098)])
        write(name, kind, rng.choice([8, 16, 32]), bytes(rng.randrange(256) for _ in range(size)))
        if n % 100 == 99:
            x11.XSync(display, False)
    x11.XSync(display, False)
    x11.XCloseDisplay(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
