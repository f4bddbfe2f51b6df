#include "platform/sdl/sdl_message_box.h"

#include <cstdio>

namespace platform::sdl {

void showErrorBox(SDL_Window* parent, const std::string& title, const std::string& text)
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), parent) != 0) {
        // No box could be shown: the message still reaches the user.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
}

} // namespace platform::sdl
