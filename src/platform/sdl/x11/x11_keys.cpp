#include "platform/sdl/x11/x11_keys.h"

#include "platform/sdl/sdl_input.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string_view>

namespace platform::sdl {

std::optional<std::uint8_t> x11ControlSymbolCharacter(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != KeyPress) {
        return std::nullopt;
    }
    XKeyEvent key = message.msg.x11.event.xkey;
    // Ctrl alone: with Alt the key belongs to the window manager or to the layout's third level.
    if ((key.state & ControlMask) == 0 || (key.state & Mod1Mask) != 0 || key.display == nullptr) {
        return std::nullopt;
    }
    key.state &= ~static_cast<unsigned>(ControlMask);
    char typed[8];
    KeySym symbol = 0;
    if (XLookupString(&key, typed, sizeof typed, &symbol, nullptr) != 1) {
        return std::nullopt;
    }
    if (std::string_view("@[\\]^_").find(typed[0]) == std::string_view::npos) {
        return std::nullopt;
    }
    return controlCharacterOf(static_cast<unsigned char>(typed[0]));
}

} // namespace platform::sdl
