#pragma once
// The program's taskbar button on X11, labelled with the application title. Taskbars label a
// window's button with the window's name, which is also the caption the window manager draws, so
// the main window cannot name the program there itself. A second top-level window of ours, kept
// iconified, carries the title, the class and the icon and owns the button, and the main window
// goes off the taskbar once it has been focused. Activating the button (a click, Alt+Tab) has the window manager map
// that entry: it is iconified again at once and the main window activated instead. Closing it from the taskbar closes
// the game, as the close button does.
//
// Made only where a window manager keeps the list that taskbars read (EWMH, with skip-taskbar);
// without one there is no taskbar, and an iconic window would simply be shown.

// Only SDL.h here: X11's headers define macros (Expose, None, Status) that clash with our names.
#include <SDL.h>

#include <string>

struct SDL_SysWMmsg;

namespace platform::sdl {

// Before `window` is first shown. Nothing off X11 or without such a window manager.
void addTaskbarEntry(SDL_Window* window, const std::string& applicationTitle);

// Answers the events in `message` that concern the entry: the main window's first focus, the
// entry's activation. True when the entry was closed, which closes the game.
bool handleTaskbarEvent(const SDL_SysWMmsg& message);

} // namespace platform::sdl
