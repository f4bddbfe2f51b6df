#!/usr/bin/env python3
"""Sends a window the start of a drag and drop (XdndEnter, XdndPosition, XdndDrop) whose types
are what no well-behaved source sends:

    unknown-atoms      the message names three atoms that nobody interned;
    unknown-type-list  the source window's XdndTypeList holds such atoms;
    short-type-list    the source window's XdndTypeList is three bytes of an 8-bit string,
                       which a reader of 32-bit atoms reads past.

A target that asks the server for the names of those atoms gets a BadAtom error. The source
window lives until standard input ends, so that the target can read its type list: "sent" on
standard output says the messages are out. Talks to libX11 through ctypes.

    python3 xdnd_unknown_types.py CASE WINDOW_ID
"""

import ctypes
import sys

from xlib_messages import NO_EVENT_MASK, client_message, load_x11

XDND_VERSION = 5
XA_ATOM = 4
PROP_MODE_REPLACE = 0
# Atoms no client interned: the server numbers them upwards from 1, and no test interns millions.
UNKNOWN_ATOMS = [0x1FFFFFF0, 0x1FFFFFF1, 0x1FFFFFF2]
CASES = ("unknown-atoms", "unknown-type-list", "short-type-list")


def main() -> int:
    if len(sys.argv) != 3 or sys.argv[1] not in CASES:
        print("usage: xdnd_unknown_types.py {" + ",".join(CASES) + "} WINDOW_ID", file=sys.stderr)
        return 2
    case, target = sys.argv[1], int(sys.argv[2], 0)
    x11 = load_x11()
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        print("xdnd_unknown_types.py: cannot open the display", file=sys.stderr)
        return 1
    source = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    type_list = x11.XInternAtom(display, b"XdndTypeList", False)
    more_than_three = 0
    types = UNKNOWN_ATOMS if case == "unknown-atoms" else [0, 0, 0]
    if case == "unknown-type-list":
        atoms = (ctypes.c_long * 3)(*UNKNOWN_ATOMS)  # format 32 items are longs in Xlib's calls
        x11.XChangeProperty(display, source, type_list, XA_ATOM, 32, PROP_MODE_REPLACE, atoms, 3)
        more_than_three = 1
    elif case == "short-type-list":
        x11.XChangeProperty(display, source, type_list, XA_ATOM, 8, PROP_MODE_REPLACE, b"abc", 3)
        more_than_three = 1
    x11.XSync(display, False)

    def send(name: bytes, data: list) -> None:
        event = client_message(x11, display, target, name, data)
        x11.XSendEvent(display, target, False, NO_EVENT_MASK, ctypes.byref(event))

    send(b"XdndEnter", [source, (XDND_VERSION << 24) | more_than_three] + types)
    send(b"XdndPosition", [source, 0, (100 << 16) | 100, 0, x11.XInternAtom(display, b"XdndActionCopy", False)])
    send(b"XdndDrop", [source, 0, 0, 0, 0])
    x11.XSync(display, False)
    print("sent", flush=True)
    sys.stdin.read()
    x11.XCloseDisplay(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
