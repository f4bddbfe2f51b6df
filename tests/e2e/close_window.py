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
import sys
import time

from xlib_messages import NO_EVENT_MASK, client_message, load_x11

SUBSTRUCTURE_MASKS = (1 << 19) | (1 << 20)  # SubstructureNotify, SubstructureRedirect
CURRENT_TIME = 0
SOURCE_PAGER = 2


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
    x11 = load_x11()

    display = x11.XOpenDisplay(None)
    if not display:
        print("close_window.py: cannot open the display", file=sys.stderr)
        return 1
    if grab_ms > 0:
        x11.XGrabServer(display)
    if ask_wm:
        event = client_message(x11, display, window, b"_NET_CLOSE_WINDOW", [CURRENT_TIME, SOURCE_PAGER])
        root = x11.XDefaultRootWindow(display)
        sent = x11.XSendEvent(display, root, False, SUBSTRUCTURE_MASKS, ctypes.byref(event))
    else:
        delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        event = client_message(x11, display, window, b"WM_PROTOCOLS", [delete, CURRENT_TIME])
        sent = x11.XSendEvent(display, window, False, NO_EVENT_MASK, ctypes.byref(event))
    if grab_ms > 0:
        x11.XSync(display, False)  # the message is out: the game is handling it
        time.sleep(grab_ms / 1000)
        x11.XUngrabServer(display)
    x11.XCloseDisplay(display)  # flushes the request
    return 0 if sent else 1


if __name__ == "__main__":
    sys.exit(main())
