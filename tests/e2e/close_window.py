#!/usr/bin/env python3
"""Asks a window to close, as a window manager's close button does: a WM_DELETE_WINDOW client
message (ICCCM). Needs no window manager; talks to libX11 through ctypes. With --ask-wm it asks the
window manager instead, as wmctrl -c and taskbars do: a _NET_CLOSE_WINDOW message to the root.
With --grab MS it holds a server grab around the message for MS milliseconds, as a window manager
may, or as a server too busy to get round to the game's requests: whatever the game asks of the X
server while it closes waits until the grab ends, and is then served in the server's own order.

    python3 close_window.py [--ask-wm] [--grab MS] WINDOW_ID
"""

import ctypes
import ctypes.util
import sys
import time

CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0
SUBSTRUCTURE_MASKS = (1 << 19) | (1 << 20)  # SubstructureNotify, SubstructureRedirect
CURRENT_TIME = 0
SOURCE_PAGER = 2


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
    ask_wm = args[:1] == ["--ask-wm"]
    if ask_wm:
        args = args[1:]
    grab_ms = 0
    if args[:1] == ["--grab"] and len(args) >= 2:
        grab_ms = int(args[1])
        args = args[2:]
    if len(args) != 1:
        print("usage: close_window.py [--ask-wm] [--grab MS] WINDOW_ID", file=sys.stderr)
        return 2
    window = int(args[0], 0)
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGrabServer.argtypes = [ctypes.c_void_p]
    x11.XUngrabServer.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

    display = x11.XOpenDisplay(None)
    if not display:
        print("close_window.py: cannot open the display", file=sys.stderr)
        return 1
    if grab_ms > 0:
        x11.XGrabServer(display)
    event = Event()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.format = 32
    if ask_wm:
        event.xclient.message_type = x11.XInternAtom(display, b"_NET_CLOSE_WINDOW", False)
        event.xclient.data[0] = CURRENT_TIME
        event.xclient.data[1] = SOURCE_PAGER
        root = x11.XDefaultRootWindow(display)
        sent = x11.XSendEvent(display, root, False, SUBSTRUCTURE_MASKS, ctypes.byref(event))
    else:
        event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", False)
        event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        event.xclient.data[1] = CURRENT_TIME
        sent = x11.XSendEvent(display, window, False, NO_EVENT_MASK, ctypes.byref(event))
    if grab_ms > 0:
        x11.XSync(display, False)  # the message is out: the game is handling it
        time.sleep(grab_ms / 1000)
        x11.XUngrabServer(display)
    x11.XCloseDisplay(display)  # flushes the request
    return 0 if sent else 1


if __name__ == "__main__":
    sys.exit(main())
