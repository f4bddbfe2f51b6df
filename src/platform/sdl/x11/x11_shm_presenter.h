#pragma once
// Presenting on X11 without waiting for the server: the changed areas are written into a shared
// memory segment (MIT-SHM) and put on the window with a request that asks for a completion
// event, which Xlib hands over when it next reads the connection (the loop's next wake-up); SDL's
// own present ends each frame with a round trip (XSync) instead. The segment is never written
// while the server may still be reading it: a present that finds its completion not yet come
// (a second present in one round of the loop, a busy server) waits for a round trip first. One
// segment, not two: a second one for those presents, written over the race wherever they fell,
// raised the peak memory by 0.4 MB. Nothing when the display is not local, or has no MIT-SHM
// (a remote display, Xwayland without it): SDL's window surface presents then.

#include "platform/sdl/window_system.h"

#include <SDL.h>

#include <memory>

namespace platform::sdl {

std::unique_ptr<window_system::DirectPresenter> makeShmPresenter(SDL_Window* window);

} // namespace platform::sdl
