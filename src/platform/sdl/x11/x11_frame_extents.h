#pragma once
// The frame the window manager will put around a window, known before the window is shown: EWMH's
// _NET_REQUEST_FRAME_EXTENTS, which a window manager answers by setting _NET_FRAME_EXTENTS on the
// window as the frame would be. The scale is chosen by it, so that the framed window fits the
// work area at the largest factor that truly fits.

#include "platform/sdl/desktop_scale.h"

#include <SDL.h>

#include <optional>

namespace platform::sdl {

// The frame's width (left + right) and height (top + bottom) for the window as its hints now are;
// nothing off X11, when the window manager does not offer the request (_NET_SUPPORTED), or when it
// has not answered within two seconds.
std::optional<FrameSize> x11ExpectedFrame(SDL_Window* window);

} // namespace platform::sdl
