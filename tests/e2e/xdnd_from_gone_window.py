#!/usr/bin/env python3
"""Sends a window the messages of a drag and drop (XDND: XdndEnter, XdndPosition, XdndDrop) in
the name of a source window that is gone by the time the target answers: the source is made,
destroyed, and only then named in the messages. With --never-existed the source is an id that no
client ever had. A target that asks the source for its type list, or tells it the drop's status,
gets an X error about a window that is not its own. Talks to libX11 through ctypes.

    python3 xdnd_from_gone_window.py [--never-existed] WINDOW_ID
"""

import ctypes
import ctypes.util
import sys

CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0
XDND_VERSION = 5
# An id of no client: the server hands out id ranges from the bottom of the 29-bit space.
NEVER_EXISTED = 0x1FFFFFFE


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class Event(ctypes.Union):
    # XEvent is a union padded to 24 longs.
    _fields_ = [("xclient", ClientMessageEvent), ("pad", ctypes.c_long * 24)]


def main() -> int:
    args = sys.argv[1:]
    never_existed = args[:1] == ["--never-existed"]
    if never_existed:
        args = args[1:]
    if len(args) != 1:
        print("usage: xdnd_from_gone_window.py [--never-existed] WINDOW_ID", file=sys.stderr)
        return 2
    target = int(args[0], 0)
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [
        ctypes.c_ulong
    ] * 2
    x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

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
        event = Event()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = target
        event.xclient.message_type = x11.XInternAtom(display, name, False)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = value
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
