/*
 * Translates SDL's events into the game's input. A key can arrive in up to three forms: the
 * system's raw press, SDL's key event and SDL's text. Printable characters are taken from the
 * text, control characters and focus moves from the key event, and dead-key accents from the raw
 * press. KeyTyping carries what one form revealed over to the next, so events must be passed in
 * the order SDL gives them and with the same KeyTyping object.
 */
#include "platform/sdl/sdl_input.h"

#include "platform/base/cp1252.h"
#include "platform/sdl/window_system.h"

#include <optional>

namespace platform::sdl {
namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kDelete = 127;

bool ctrlOnly(std::uint16_t mod)
{
    // Shift and the lock keys don't matter, but Alt, the GUI key or AltGr (KMOD_MODE) beside Ctrl
    // makes it another combination.
    return (mod & KMOD_CTRL) != 0 && (mod & (KMOD_ALT | KMOD_GUI | KMOD_MODE)) == 0;
}

// The character a key press gives that SDL's text input never delivers.
std::optional<std::uint8_t> keyCharacter(const SDL_Keysym& key)
{
    const bool ctrl = ctrlOnly(key.mod);
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return ctrl ? kLineFeed : kEnter;
    case SDLK_ESCAPE:
        return kEscape;
    case SDLK_BACKSPACE:
        return ctrl ? kDelete : kBackspace;
    case SDLK_SPACE:
        // SDL's text input drops the NUL that Ctrl+Space gives; the space it types comes from here.
        return ctrl ? std::optional<std::uint8_t>(' ') : std::nullopt;
    default:
        break;
    }
    if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return controlCharacterOf(static_cast<std::uint32_t>(key.sym));
    }
    return std::nullopt;
}

std::optional<InputEvent::Kind> focusMove(const SDL_Keysym& key)
{
    // Shift turns the keypad's digits back into navigation keys while Num Lock is on.
    const bool digits = (key.mod & KMOD_NUM) != 0 && (key.mod & KMOD_SHIFT) == 0;
    switch (key.sym) {
    case SDLK_TAB:
        return InputEvent::Kind::Tab;
    case SDLK_RIGHT:
    case SDLK_DOWN:
        return InputEvent::Kind::FocusNext;
    case SDLK_LEFT:
    case SDLK_UP:
        return InputEvent::Kind::FocusPrev;
    case SDLK_KP_6:
    case SDLK_KP_2:
        // With Num Lock on, keypad 6 moves nothing here, since its digit comes as text; with Shift
        // held as well it moves the focus on.
        return digits ? std::nullopt : std::optional(InputEvent::Kind::FocusNext);
    case SDLK_KP_4:
    case SDLK_KP_8:
        return digits ? std::nullopt : std::optional(InputEvent::Kind::FocusPrev);
    default:
        return std::nullopt; // printable keys arrive as text
    }
}

// Alt+Space belongs to the window manager (the window menu), Super+Space to the desktop.
bool isSpaceBar(const SDL_Keysym& key)
{
    return key.sym == SDLK_SPACE && (key.mod & (KMOD_ALT | KMOD_GUI)) == 0;
}

void translateKey(const SDL_Keysym& key, KeyTyping& typing, std::vector<InputEvent>& out)
{
    // A character goes before a focus move. A plain letter matches neither and adds nothing,
    // because its text event will bring it; adding it here would type it twice.
    if (const std::optional<std::uint8_t> character = keyCharacter(key)) {
        typing.typed(*character, out);
    } else if (const std::optional<InputEvent::Kind> move = focusMove(key)) {
        out.push_back(InputEvent::of(*move));
    }
}

} // namespace

std::optional<std::uint8_t> controlCharacterOf(std::uint32_t character)
{
    if (character >= 'a' && character <= 'z') {
        // Lower case is folded first, so Ctrl+c and Ctrl+C agree: 'c' is 99, becomes 67, and less
        // 64 ('@') gives 3.
        character -= 'a' - 'A';
    }
    // '@', 'A' to 'Z', '[', '\\', ']', '^' and '_' give 0 to 31.
    if (character >= '@' && character <= '_') {
        return static_cast<std::uint8_t>(character - '@');
    }
    return std::nullopt;
}

void KeyTyping::typed(std::uint8_t character, std::vector<InputEvent>& out)
{
    // The list is reused between calls, so what the last key left must go or it would be typed
    // again.
    characters_.clear();
    deadKeys_.type(character, characters_);
    for (const std::uint8_t typed : characters_) {
        out.push_back(InputEvent::typed(typed));
    }
}

void KeyTyping::pressed(const window_system::SystemKeyPress& press, std::vector<InputEvent>& out)
{
    // From the first raw press on, keyDownIsTheSystems goes by the flags stored here rather than
    // by SDL's modifiers. They are set before the early return because the key event that follows
    // needs them in every case.
    rawPresses_ = true;
    forTheSystem_ = press.forTheSystem;
    dead_ = press.dead;
    // Only a dead key with a known accent goes on to deadKeys_; ordinary characters reach it
    // through typed().
    if (forTheSystem_ || !dead_ || !press.accent) {
        return;
    }
    characters_.clear();
    deadKeys_.press(*press.accent, characters_);
    for (const std::uint8_t typed : characters_) {
        out.push_back(InputEvent::typed(typed));
    }
}

bool KeyTyping::keyDownIsTheSystems(const SDL_Keysym& key)
{
    // Without raw presses the modifiers have to decide: left Alt+F or Super+E is the system's,
    // Ctrl+left Alt+E is not. Nothing here reveals a dead key, so none is assumed.
    if (!rawPresses_) {
        // The right Alt may be AltGr, which SDL does not tell apart.
        const bool leftAlt = (key.mod & KMOD_LALT) != 0 && (key.mod & KMOD_CTRL) == 0;
        forTheSystem_ = leftAlt || (key.mod & KMOD_GUI) != 0;
        dead_ = false;
    }
    return forTheSystem_;
}

void translateEvent(const SDL_Event& event, unsigned long nativeWindow, KeyTyping& typing, std::vector<InputEvent>& out)
{
    switch (event.type) {
    case SDL_QUIT:
        out.push_back(InputEvent::of(InputEvent::Kind::Close));
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out.push_back(InputEvent::of(InputEvent::Kind::Close));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        // A resize makes SDL's window surface invalid, so the picture must be drawn again just as
        // after an exposure.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.push_back(InputEvent::of(InputEvent::Kind::Expose));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(InputEvent::of(InputEvent::Kind::Activated));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back(InputEvent::of(InputEvent::Kind::Deactivated));
            break;
        default:
            break;
        }
        break;
    case SDL_SYSWMEVENT:
        if (event.syswm.msg == nullptr) {
            break;
        }
        // The raw press must be taken in before SDL's key event for the same key, which is judged
        // by what it leaves in KeyTyping. A press meant for the system ends here; other messages
        // go on to translateSystemEvent.
        if (const std::optional<window_system::SystemKeyPress> press = window_system::keyPressOf(*event.syswm.msg)) {
            typing.pressed(*press, out);
            if (press->forTheSystem) {
                break;
            }
        }
        window_system::translateSystemEvent(*event.syswm.msg, nativeWindow, out);
        break;
    case SDL_TEXTINPUT:
        // Text is an event of its own, without modifiers, so what KeyTyping kept from the key
        // decides whether it counts.
        if (typing.textLeftOut()) {
            break;
        }
        // SDL's text is UTF-8: an e with an acute accent comes as the two bytes C3 A9 and is typed
        // as the single byte E9.
        for (const std::uint8_t byte : utf8ToCp1252(event.text.text)) {
            typing.typed(byte, out);
        }
        break;
    case SDL_KEYDOWN:
        if (typing.keyDownIsTheSystems(event.key.keysym)) {
            break;
        }
        // A held space bar gives one SpaceDown however often it repeats. translateKey below still
        // runs for each repeat, so a held Backspace goes on deleting.
        if (isSpaceBar(event.key.keysym) && event.key.repeat == 0) {
            out.push_back(InputEvent::of(InputEvent::Kind::SpaceDown)); // its character comes as text
        }
        translateKey(event.key.keysym, typing, out);
        break;
    case SDL_KEYUP:
        if (isSpaceBar(event.key.keysym)) {
            out.push_back(InputEvent::of(InputEvent::Kind::SpaceUp));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            // The position is in the window's pixels; SdlBackend divides it by the scale of the
            // window it belongs to.
            out.push_back(InputEvent::mouse(InputEvent::Kind::MouseDown, event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            out.push_back(InputEvent::mouse(InputEvent::Kind::MouseUp, event.button.x, event.button.y));
        }
        break;
    default:
        break;
    }
}

} // namespace platform::sdl
