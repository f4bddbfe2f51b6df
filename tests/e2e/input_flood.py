#!/usr/bin/env python3
"""Floods a window with more input than anyone types: key strokes, clicks and focus changes, sent
straight to the window (XSendEvent, no window manager or focus needed), at given rates, for a
given time or until killed.

    python3 input_flood.py WINDOW_ID SECONDS [KEYS_PER_S CLICKS_PER_S FOCUS_CHANGES_PER_S]

The defaults are 16000 keys, 3000 clicks and 1000 focus changes a second: key strokes of the
game's keys and letters (press and release), left clicks (press and release) on "Novo (n)", the
check box and the road, and the window's focus lost and gained again. Talks to libX11 through
ctypes; prints the events it sent.
"""

import ctypes
import ctypes.util
import random
import sys
import time

KEY_PRESS, KEY_RELEASE, BUTTON_PRESS, BUTTON_RELEASE, FOCUS_IN, FOCUS_OUT = 2, 3, 4, 5, 9, 10
KEY_PRESS_MASK, KEY_RELEASE_MASK = 1 << 0, 1 << 1
BUTTON_PRESS_MASK, BUTTON_RELEASE_MASK = 1 << 2, 1 << 3
FOCUS_CHANGE_MASK = 1 << 21
NOTIFY_NORMAL, NOTIFY_NONLINEAR = 0, 3
KEYS = "4685nNabcdefghijklmopqrstuvwxyz0123456789"
POINTS = [(240, 391), (218, 441), (144, 304), (100, 200), (30, 391)]


class Input(ctypes.Structure):
    # XKeyEvent and XButtonEvent share this layout; XFocusChangeEvent is its first seven fields
    # with mode and detail where root and subwindow are.
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("root", ctypes.c_ulong),
                ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong), ("x", ctypes.c_int),
                ("y", ctypes.c_int), ("x_root", ctypes.c_int), ("y_root", ctypes.c_int),
                ("state", ctypes.c_uint), ("code", ctypes.c_uint), ("same_screen", ctypes.c_int)]


class Focus(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("mode", ctypes.c_int),
                ("detail", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("input", Input), ("focus", Focus), ("pad", ctypes.c_long * 24)]


def open_x11():
    """libX11 with the calls used here typed, and a connection to the display (None: none)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    return x11, x11.XOpenDisplay(None)


def main() -> int:
    if len(sys.argv) not in (3, 6):
        print(__doc__, file=sys.stderr)
        return 2
    window, seconds = int(sys.argv[1], 0), float(sys.argv[2])
    keys, clicks, focus = (int(v) for v in sys.argv[3:6]) if len(sys.argv) == 6 else (16000, 3000, 1000)
    x11, display = open_x11()
    if not display:
        print("input_flood.py: cannot open the display", file=sys.stderr)
        return 1
    root = x11.XDefaultRootWindow(display)
    codes = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(k.encode())) for k in KEYS]
    shift = {k: k.isupper() for k in KEYS}
    rng = random.Random(1)
    event = Event()
    sent = 0

    def send(kind, mask, code=0, x=0, y=0, state=0):
        nonlocal sent
        event.input.type = kind
        event.input.window = window
        event.input.root = root
        event.input.subwindow = 0
        event.input.time = 0
        event.input.x, event.input.y = x, y
        event.input.state = state
        event.input.code = code
        event.input.same_screen = 1
        x11.XSendEvent(display, window, 1, mask, ctypes.byref(event))
        sent += 1

    def send_focus(kind):
        nonlocal sent
        event.focus.type = kind
        event.focus.window = window
        event.focus.mode = NOTIFY_NORMAL
        event.focus.detail = NOTIFY_NONLINEAR
        x11.XSendEvent(display, window, 1, FOCUS_CHANGE_MASK, ctypes.byref(event))
        sent += 1

    total = keys + clicks + focus
    kinds = ["key"] * keys + ["click"] * clicks + ["focus"] * focus
    start = time.monotonic()
    done = 0
    while time.monotonic() - start < seconds:
        # Each slice of 10 ms sends its share, then waits for the slice's end.
        for _ in range(max(1, total // 100)):
            kind = rng.choice(kinds)
            if kind == "key":
                i = rng.randrange(len(KEYS))
                state = 1 if shift[KEYS[i]] else 0
                send(KEY_PRESS, KEY_PRESS_MASK, codes[i], state=state)
                send(KEY_RELEASE, KEY_RELEASE_MASK, codes[i], state=state)
            elif kind == "click":
                x, y = rng.choice(POINTS)
                send(BUTTON_PRESS, BUTTON_PRESS_MASK, 1, x, y)
                send(BUTTON_RELEASE, BUTTON_RELEASE_MASK, 1, x, y, state=1 << 8)
            else:
                send_focus(FOCUS_OUT)
                send_focus(FOCUS_IN)
        x11.XFlush(display)
        done += 1
        pause = start + done * 0.01 - time.monotonic()
        if pause > 0:
            time.sleep(pause)
    x11.XSync(display, 0)
    print(sent)
    return 0


if __name__ == "__main__":
    sys.exit(main())
