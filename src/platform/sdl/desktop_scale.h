#pragma once
// The whole-number factor by which the desktop wants windows drawn bigger, as its users set it:
// GDK_SCALE where it is set to a whole number, else the X resource Xft.dpi over 96 (192 is 200 %;
// 96 or none is 100 %), always rounded down, so that every pixel becomes a square block and
// nothing is smoothed (anything under 200 % stays at 1).

#include <optional>

namespace platform::sdl {

int desktopScale(const char* gdkScale, std::optional<double> xftDpi);

// The largest factor up to `wanted` at which a width x height window still fits the screen (at
// least 1).
int fittingScale(int wanted, int width, int height, int screenWidth, int screenHeight);

} // namespace platform::sdl
