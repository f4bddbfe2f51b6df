#pragma once
// What the game's windows (the main window and the error box) answer themselves, before SDL's
// window procedure sees the message:
//   - Alt+Space opens the window's system menu, as in every Windows program. SDL swallows every
//     SC_KEYMENU, so that Alt alone or Alt with a letter never puts the window into the mode of a
//     menu bar it does not have (the next key would go to the menu, not the game): only the
//     system menu's own key goes on to Windows. The menu keeps the keyboard while it is open, and
//     SDL never sees the keys released then (Alt, Space): once it is gone SDL is told every key is
//     up, as it is when the window loses the keyboard.
//   - WM_DPICHANGED, the window moved to a monitor of another DPI (or the monitor's scale was
//     changed): the factor is chosen anew for that monitor, and the window takes the size of its
//     client area at that factor (SDL would keep the size it has in pixels). WM_GETDPISCALEDSIZE
//     asks that size beforehand, while the window is dragged.
//   - the window's last message also destroys the window tied to it (the taskbar entry).

#include <SDL.h>
#include <windows.h>

#include <optional>

namespace platform::sdl {

// From now on for SDL's `sdlWindow`, which is `window`, whose client area is width x height at
// 100 %, drawn at `scale`; `tied` (or none) goes with it.
void answerBeforeSdl(SDL_Window* sdlWindow, HWND window, int width, int height, int scale, HWND tied = nullptr);

// The factor WM_DPICHANGED chose for `window` since the last call; nothing when there was none.
std::optional<int> takeNewScale(HWND window);

} // namespace platform::sdl
