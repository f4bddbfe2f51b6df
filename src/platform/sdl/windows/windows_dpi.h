#pragma once
// The dots per inch of a window's monitor, as a per-monitor aware program sees them (the
// manifest, brivona.manifest, makes the game one), and the whole factor the game draws at there:
// X11's rule (desktop_scale.h), 192 DPI (200 %) draws each pixel as a 2 x 2 block and 144 (150 %)
// stays at 1, no bigger than the monitor's work area holds with the window's frame. Windows before
// 10 (1607) have no DPI of their own for a window: the system's serves.

#include <windows.h>

namespace platform::sdl {

// The DPI of the monitor `window` is on.
int windowDpi(HWND window);

// The size of `window` with its frame (its present styles) around a width x height client area,
// at `dpi`.
SIZE framedSize(HWND window, int width, int height, int dpi);

// The work area (the screen less the taskbar) of the monitor that holds `rect`, or most of it.
RECT workAreaAround(const RECT& rect);

// The factor for a width x height client area (at 100 %) at `dpi`, on a monitor whose work area is
// `area`.
int scaleAt(HWND window, int width, int height, int dpi, const RECT& area);

} // namespace platform::sdl
