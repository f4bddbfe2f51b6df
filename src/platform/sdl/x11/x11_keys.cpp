#include "platform/sdl/x11/x11_keys.h"

#include "platform/sdl/sdl_input.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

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

namespace {

// The Windows-1252 accent a dead key types alone; nothing for the dead keys whose accent it lacks.
std::optional<std::uint8_t> accentOf(KeySym symbol)
{
    switch (symbol) {
    case XK_dead_acute:
        return 0xB4;
    case XK_dead_grave:
        return '`';
    case XK_dead_circumflex:
        return '^';
    case XK_dead_tilde:
        return '~';
    case XK_dead_diaeresis:
        return 0xA8;
    case XK_dead_cedilla:
        return 0xB8;
    case XK_dead_abovering:
        return 0xB0;
    default:
        return std::nullopt;
    }
}

bool isDeadKey(KeySym symbol)
{
    // X's dead keys fill one block of its keysyms.
    return symbol >= XK_dead_grave && symbol <= 0xFE8F;
}

} // namespace

std::optional<window_system::SystemKeyPress> x11KeyPress(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != KeyPress) {
        return std::nullopt;
    }
    XKeyEvent key = message.msg.x11.event.xkey;
    window_system::SystemKeyPress press;
    const bool alt = (key.state & Mod1Mask) != 0;
    const bool ctrl = (key.state & ControlMask) != 0;
    press.forTheSystem = (alt && !ctrl) || (key.state & Mod4Mask) != 0;
    if (key.display != nullptr) {
        char typed[8];
        KeySym symbol = NoSymbol;
        XLookupString(&key, typed, sizeof typed, &symbol, nullptr);
        press.dead = isDeadKey(symbol);
        press.accent = accentOf(symbol);
    }
    return press;
}

} // namespace platform::sdl
