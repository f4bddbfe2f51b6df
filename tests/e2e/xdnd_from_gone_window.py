#!/usr/bin/env python3
"""Sends a window the messages of a drag and drop (XDND: XdndEnter, XdndPosition, XdndDrop) in
the name of a source window that is gone by the time the target answers: the source is made,
destroyed, and only then named in the messages. With --never-existed the source is an id that no
client ever had. A target that asks the source for its type list, or tells it the drop's status,
gets an X error about a window that is not its own. Talks to libX11 through ctypes.

    python3 xdnd_from_gone_window.py [--never-existed] WINDOW_ID
"""

import ctypes
import sys

from xlib_messages import NO_EVENT_MASK, client_message, load_x11

XDND_VERSION = 5
# An id of no client: the server hands out id ranges from the bottom of the 29-bit space.
NEVER_EXISTED = 0x1FFFFFFE


def main() -> int:
    args = sys.argv[1:]
    never_existed = args[:1] == ["--never-existed"]
    if never_existed:
        args = args[1:]
    if len(args) != 1:
        print("usage: xdnd_from_gone_window.py [--never-existed] WINDOW_ID", file=sys.stderr)
        return 2
    target = int(args[0], 0)
    x11 = load_x11()

    display = x11.XOpenDisplay(None)
    if not display:
        print("xdnd_from_gone_window.py: cannot open the display", file=sys.stderr)
        return 1
    if never_existed:
        source = NEVER_EXISTED
    else:
        source = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
        x11.XSync(display, False)
        x11.XDestroyWindow(display, source)
        x11.XSync(display, False)

    def send(name: bytes, data: list) -> None:
        event = client_message(x11, display, target, name, data)
        x11.XSendEvent(display, target, False, NO_EVENT_MASK, ctypes.byref(event))

    uri_list = x11.XInternAtom(display, b"text/uri-list", False)
    # XdndEnter: the source, the version (high byte) with "more than three types" (bit 0) set, so
    # that the target reads the source's XdndTypeList property.
    send(b"XdndEnter", [source, (XDND_VERSION << 24) | 1, uri_list, 0, 0])
    # XdndPosition: the source, 0, the pointer (x << 16 | y) on the root, the time, the action.
    send(b"XdndPosition", [source, 0, (100 << 16) | 100, 0, x11.XInternAtom(display, b"XdndActionCopy", False)])
    # XdndDrop: the source, 0, the time.
    send(b"XdndDrop", [source, 0, 0, 0, 0])
    x11.XSync(display, False)
    x11.XCloseDisplay(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
