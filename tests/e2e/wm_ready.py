#!/usr/bin/env python3
"""Waits until the window manager really manages new windows: maps a small probe window and waits
for it to be shown and to carry the WM_STATE the manager puts on the windows it manages, retrying
with a new probe, until SECONDS have passed. Talks to libX11 through ctypes.

    python3 wm_ready.py SECONDS

A window manager announces itself (_NET_SUPPORTING_WM_CHECK) before it has finished starting; a
window mapped in between can have its map request lost for good (openbox 3.6 does so while its
first start rebuilds a stale font cache). Status 0 once a probe was shown, 1 otherwise.
"""

import ctypes
import ctypes.util
import sys
import time

MAP_NOTIFY = 19
STRUCTURE_NOTIFY_MASK = 1 << 17
PROBE_PATIENCE = 2.0  # seconds one probe waits before a new one replaces it


def main() -> int:
    if len(sys.argv) != 2:
        print("usage: wm_ready.py SECONDS", file=sys.stderr)
        return 2
    deadline = time.monotonic() + float(sys.argv[1])
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
    x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                       ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x11.XFree.argtypes = [ctypes.c_void_p]

    display = x11.XOpenDisplay(None)
    if not display:
        print("wm_ready.py: cannot open the display", file=sys.stderr)
        return 1
    root = x11.XDefaultRootWindow(display)
    wm_state = x11.XInternAtom(display, b"WM_STATE", False)

    def managed(window: int) -> bool:
        kind, size, count, rest, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), \
            ctypes.c_void_p()
        x11.XGetWindowProperty(display, window, wm_state, 0, 2, False, 0, ctypes.byref(kind), ctypes.byref(size),
                               ctypes.byref(count), ctypes.byref(rest), ctypes.byref(data))
        if data:
            x11.XFree(data)
        return kind.value != 0

    event = (ctypes.c_long * 24)()  # XEvent: a union of 24 longs, the type first
    probes = 0
    shown = False
    while not shown and time.monotonic() < deadline:
        mapped = False
        probe = x11.XCreateSimpleWindow(display, root, 0, 0, 16, 16, 0, 0, 0)
        x11.XSelectInput(display, probe, STRUCTURE_NOTIFY_MASK)
        x11.XStoreName(display, probe, b"wm_ready probe")
        x11.XMapWindow(display, probe)
        x11.XFlush(display)
        probes += 1
        give_up = min(deadline, time.monotonic() + PROBE_PATIENCE)
        while not shown and time.monotonic() < give_up:
            while x11.XPending(display):
                x11.XNextEvent(display, event)
                mapped = mapped or ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0] == MAP_NOTIFY
            shown = mapped and managed(probe)
            time.sleep(0.02)
        x11.XDestroyWindow(display, probe)
    x11.XCloseDisplay(display)
    if not shown:
        print(f"wm_ready.py: the window manager showed none of {probes} probe windows", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
