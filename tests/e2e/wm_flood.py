#!/usr/bin/env python3
"""Does to a window what a window manager gone mad would: in a loop, as fast as the server takes
it, reparents it into a frame of its own, unmaps it, maps it, moves it and hands it back to the
root window, for a given time or until killed (or, with ROUNDS_PER_S, at most that many rounds a
second). Every round makes reparent, unmap, map and configure notifications for the window's
owner. Talks to libX11 through ctypes; prints the rounds it made.

    python3 wm_flood.py WINDOW_ID SECONDS [ROUNDS_PER_S]
"""

import ctypes
import signal
import sys
import time

from xlib_messages import load_x11


def main() -> int:
    if len(sys.argv) not in (3, 4):
        print("usage: wm_flood.py WINDOW_ID SECONDS [ROUNDS_PER_S]", file=sys.stderr)
        return 2
    window, seconds = int(sys.argv[1], 0), float(sys.argv[2])
    rate = float(sys.argv[3]) if len(sys.argv) == 4 else 0.0
    x11 = load_x11()
    x11.XReparentWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
    x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
    x11.XAddToSaveSet.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        print("wm_flood.py: cannot open the display", file=sys.stderr)
        return 1
    root = x11.XDefaultRootWindow(display)
    frame = x11.XCreateSimpleWindow(display, root, 0, 0, 400, 600, 0, 0, 0)
    x11.XMapWindow(display, frame)
    x11.XAddToSaveSet(display, window)  # the window outlives the frame, as under a real one
    stopped = []
    signal.signal(signal.SIGTERM, lambda *_: stopped.append(True))
    # The window gone (its game closed): the flood is over, not failed.
    error_handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
        lambda *_: stopped.append(True) or 0)
    x11.XSetErrorHandler(error_handler)
    rounds = 0
    start = time.monotonic()
    end = start + seconds
    while not stopped and time.monotonic() < end:
        x11.XReparentWindow(display, window, frame, 4, 20)
        x11.XUnmapWindow(display, window)
        x11.XMapWindow(display, window)
        x11.XMoveWindow(display, window, 4 + rounds % 8, 20)
        x11.XReparentWindow(display, window, root, 290, 87)
        rounds += 1
        if rounds % 64 == 0:
            x11.XSync(display, False)  # keep in step with the server, not ahead of it
            if rate > 0:
                pause = start + rounds / rate - time.monotonic()
                if pause > 0:
                    time.sleep(pause)
    x11.XSync(display, False)
    x11.XCloseDisplay(display)
    print(f"{rounds} rounds in {time.monotonic() - start:.1f} s", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
