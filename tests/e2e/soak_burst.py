#!/usr/bin/env python3
"""One burst of the soak run's input, sent to the game's window through xdotool.

    python3 soak_burst.py WINDOW_ID SEED COUNT

Sends about COUNT keys, typed text and clicks, drawn from SEED, as a single xdotool command (so
the rate is xdotool's, up to about a thousand keys a second), through XTEST to the window that
has the focus (the soak script gives it to the game), then prints how many keys it sent. What
it draws from:
  - every byte value: control characters as Ctrl+letter, Escape, Return, BackSpace, Tab, Delete;
    the printable bytes and Windows-1252's upper half typed as their characters;
  - text in many scripts (Latin with accents, Greek, Cyrillic, Hebrew, Arabic, Devanagari, CJK,
    emoji), typed whole;
  - the game's own keys (4 6 8 5 n, Space), the keypad keys with Num Lock toggled on and off, the
    arrows, Home/End/Page keys, function keys;
  - clicks (left, right, double) on every object of the window: "Novo (n)", the check box, the
    labels, the gauge, the road, the cars' lanes, the player's car, the trophy's place, the verges.
Never Alt or Super combinations: those belong to a window manager, and closing is the soak
script's own step.

xdotool types a character that the keymap lacks (the upper half, the other scripts) by binding it
to a spare keycode for that one keystroke: every such character changes the keyboard mapping
twice, and every X client gets told. SOAK_KEYMAP_TEXT=0 leaves those characters out, so that a
run can tell what the rest of the storm does from what a storm of keymap changes does.
"""

import os
import random
import subprocess
import sys

# Windows-1252's upper half, 0x80 to 0xFF, as the characters a keyboard would type.
UPPER_HALF = bytes(range(0x80, 0x100)).decode("cp1252", errors="replace").replace("\ufffd", "")
CONTROL_KEYS = ["ctrl+" + chr(c) for c in range(ord("a"), ord("z") + 1)] + [
    "Escape", "Return", "BackSpace", "ctrl+BackSpace", "ctrl+Return", "Tab", "Delete", "KP_Enter"]
PRINTABLE = "".join(chr(c) for c in range(0x20, 0x7F))
TEXTS = [
    "Olá, corrida! Ação, coração, pão", "ÀÉÎÕÜ àéîõü çÇ ñÑ ß", "Γειά σου κόσμε", "Привет, мир",
    "שלום עולם", "مرحبا بالعالم", "नमस्ते दुनिया", "こんにちは世界", "你好，世界", "안녕하세요",
    "🚗🏁🏎️ 💥", "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ", "ĄČĘĖĮŠŲŪŽ ąčęėįšųūž", "ﬁﬂ ⅓ ½ ∞ ≠ ≤ ≥",
]
GAME_KEYS = ["4", "6", "8", "5", "n", "N", "space"]
KEYPAD = ["KP_0", "KP_1", "KP_2", "KP_3", "KP_4", "KP_5", "KP_6", "KP_7", "KP_8", "KP_9", "KP_Decimal",
          "KP_Add", "KP_Subtract", "KP_Multiply", "KP_Divide", "KP_Enter", "KP_Home", "KP_End", "KP_Up",
          "KP_Down", "KP_Left", "KP_Right", "KP_Prior", "KP_Next", "KP_Insert", "KP_Delete", "KP_Begin"]
OTHER_KEYS = ["Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next", "Insert", "shift+Tab",
              "ISO_Left_Tab", "Menu", "Pause", "Scroll_Lock", "Caps_Lock"] + ["F%d" % n for n in range(1, 13)]
# Client-area points on every object: (x, y).
OBJECTS = {
    "novo": (240, 391), "check box": (218, 441), "check box caption": (250, 441), "score": (30, 391),
    "gear": (130, 391), "laps": (190, 417), "address": (40, 417), "gauge": (100, 440),
    "help line": (140, 368), "player": (144, 304), "trophy": (136, 168), "verge left": (16, 200),
    "verge right": (272, 200), "group box edge": (2, 380),
}
LANES = [32, 64, 96, 128, 160, 192, 224]


def burst(window: str, rng: random.Random, count: int) -> tuple:
    keymap_text = os.environ.get("SOAK_KEYMAP_TEXT", "1") != "0"
    typable = PRINTABLE + UPPER_HALF if keymap_text else PRINTABLE
    args, keys = ["xdotool"], 0
    while keys < count:
        kind = rng.random()
        if kind < 0.30:
            args += ["key", "--delay", "0"]
            names = [rng.choice(GAME_KEYS + CONTROL_KEYS) for _ in range(rng.randint(5, 30))]
            args += names
            keys += len(names)
        elif kind < 0.55:
            text = "".join(rng.choice(typable) for _ in range(rng.randint(20, 60)))
            args += ["type", "--delay", "0", "--", text]  # a text may begin with "-"
            keys += len(text)
        elif kind < 0.65 and keymap_text:
            text = rng.choice(TEXTS)
            args += ["type", "--delay", "0", "--", text]  # a text may begin with "-"
            keys += len(text)
        elif kind < 0.80:
            names = [rng.choice(KEYPAD) for _ in range(rng.randint(5, 20))]
            args += ["key", "--delay", "0", "Num_Lock"] + names + ["Num_Lock"]
            args += [rng.choice(KEYPAD) for _ in range(5)]
            keys += len(names) + 7
        elif kind < 0.88:
            names = [rng.choice(OTHER_KEYS) for _ in range(rng.randint(3, 10))]
            args += ["key", "--delay", "0"] + names
            keys += len(names)
        else:
            if rng.random() < 0.5:
                x, y = rng.choice(list(OBJECTS.values()))
            else:  # a car's lane, anywhere down the road
                x, y = rng.choice(LANES) + 16, rng.randint(0, 360)
            button = rng.choice(["1", "1", "1", "3"])
            # click's own delay (between repeats, and after the last) is 100 ms unless told
            args += ["mousemove", "--window", window, str(x), str(y), "click", "--delay", "0"]
            if rng.random() < 0.2:
                args += ["--repeat", "2"]
            args += [button]
            if (x, y) == OBJECTS["check box"]:
                args += ["key", "space"]  # the check box has the focus after a click
            keys += 1
    return args, keys


def main() -> int:
    window, seed, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    args, keys = burst(window, random.Random(seed), count)
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    print(keys)
    return 0


if __name__ == "__main__":
    sys.exit(main())
