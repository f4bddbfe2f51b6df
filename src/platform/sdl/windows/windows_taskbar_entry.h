#pragma once
// The program's taskbar button and Alt+Tab entry on Windows, labelled with the application title.
// Windows gives a button to every visible top-level window that no other window owns, labelled
// with its caption, which is the game's own caption there. So a window of ours that is never seen
// (it has no size) carries the title and the program's icon and owns the game's window: the
// button is its, and the game's window has none. Activating it (the button, Alt+Tab) activates
// the game's window, or the error box above it; closing it (the button's menu) closes the game,
// as the close button does. The X11 room's second window (x11/x11_taskbar_entry.h) does the same there.

#include <windows.h>

#include <string>

namespace platform::sdl {

// Before `game` is first shown: the entry, which then owns it; none when it cannot be made (told
// on stderr), and the game's window keeps its own button.
HWND addTaskbarEntry(HWND game, const std::wstring& applicationTitle);

} // namespace platform::sdl
