// The browser's part of window_system.h that the shared input and failure reports call. SDL has
// no window-system messages in the browser: none ever arrives to be translated.

#include "platform/sdl/window_system.h"

namespace platform::sdl::window_system {

std::optional<SystemKeyPress> keyPressOf(const SDL_SysWMmsg& /*message*/)
{
    return std::nullopt; // the browser composes dead keys before SDL's text input
}

void translateSystemEvent(const SDL_SysWMmsg& /*message*/, unsigned long /*nativeWindow*/,
                          std::vector<InputEvent>& /*out*/)
{
}

bool gamePadMayBePresent()
{
    return true; // the browser announces a pad once it is used
}

} // namespace platform::sdl::window_system
