#!/usr/bin/env python3
"""Sends one key stroke (press and release) straight to a window (XSendEvent), whichever window
has the focus. xdotool's "key --window" uses XTEST instead when the window has the focus as it
looks, and the stroke then goes wherever the focus is when the server gets to it: with several
games starting side by side under a window manager, that may be another one.

    python3 send_key.py WINDOW_ID KEYSYM
"""

import ctypes
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from input_flood import Event, KEY_PRESS, KEY_PRESS_MASK, KEY_RELEASE, KEY_RELEASE_MASK, open_x11  # noqa: E402


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    window = int(sys.argv[1], 0)
    x11, display = open_x11()
    if not display:
        print("send_key.py: cannot open the display", file=sys.stderr)
        return 1
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(sys.argv[2].encode()))
    event = Event()
    sent = True
    for kind, mask in ((KEY_PRESS, KEY_PRESS_MASK), (KEY_RELEASE, KEY_RELEASE_MASK)):
        event.input.type = kind
        event.input.window = window
        event.input.root = x11.XDefaultRootWindow(display)
        event.input.code = code
        event.input.same_screen = 1
        sent = x11.XSendEvent(display, window, 1, mask, ctypes.byref(event)) != 0 and sent
    x11.XSync(display, 0)
    return 0 if sent and code != 0 else 1


if __name__ == "__main__":
    sys.exit(main())
