#pragma once
// The whole-number factor by which the desktop wants windows drawn bigger, as its users set it:
// GDK_SCALE where it is set to a whole number, else the X resource Xft.dpi over 96 (192 is 200 %;
// 96 or none is 100 %), always rounded down, so that every pixel becomes a square block and
// nothing is smoothed (anything under 200 % stays at 1).

#include <optional>

namespace platform::sdl {

int desktopScale(const char* gdkScale, std::optional<double> xftDpi);

// What the window manager adds around the client area, in screen pixels.
struct FrameSize {
    int width = 0;
    int height = 0;
};

// The largest factor up to `wanted` at which a width x height client area, with its frame, still
// fits an area of areaWidth x areaHeight (at least 1). Where it fits, the window is moved onto the
// area (windowCorner) rather than drawn smaller: the player asked for that factor.
int fittingScale(int wanted, int width, int height, int areaWidth, int areaHeight, FrameSize frame = {});

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Corner {
    int x = 0;
    int y = 0;
};

// Where the framed window's top-left corner goes: `wanted`, moved as little as it takes for the
// whole outerWidth x outerHeight window to lie on `area`; a window bigger than the area keeps its
// top-left corner (and so its title bar) on it.
Corner windowCorner(Corner wanted, int outerWidth, int outerHeight, const ScreenArea& area);

} // namespace platform::sdl
