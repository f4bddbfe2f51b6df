#pragma once
// Turns SDL's events into the window's input events.
//   - Printable characters come from SDL's text input, one Windows-1252 byte per character
//     (auto-repeat included; the keypad's digits arrive there too, while Num Lock is on).
//   - Enter (keypad Enter too), Esc and Backspace come only as key presses: they become 13, 27, 8.
//     So do the control characters that Ctrl gives with a letter (1 to 26), with Enter (10) and
//     with Backspace (127): SDL's text input drops them. Ctrl with '@', '[', '\', ']', '^' and '_'
//     (0, 27 to 31) comes from the raw X key press (x11/x11_keys.h).
//     Ctrl+Space types a space (32), as Space does.
//   - A key is never counted twice: nothing that arrives as text is also taken from its key press.
//   - A key typed with Alt (not Ctrl+Alt, which is AltGr) or with the Windows key is the
//     desktop's: none of its characters arrive, nor its space bar. X11's raw key press tells Alt
//     from AltGr; elsewhere only the left Alt counts, as the right one may be AltGr.
//   - Dead keys type as on Windows (platform/base/dead_keys.h), where the raw key press shows
//     them (X11; the game then keeps Xlib from composing them, sdl_video.cpp). Elsewhere SDL
//     composes them.
//   - The space bar's press (not its auto-repeat) and release also arrive on their own: the
//     check box toggles on the release.
//   - The window's activation and deactivation arrive (keyboard focus gained and lost); a change
//     of its size counts as lost pixels.
//   - Tab moves the focus and never arrives as a character; the arrows move the focus too, and so
//     do the keypad's 8, 2, 4 and 6 while Num Lock is off, or with Shift while it is on, when they
//     are arrows.
//   - The window's pixels must be drawn again when the window system lost them, and when SDL
//     made the window's surface anew (its size changed: Wayland's first configure, a scale, or
//     another client's resize, which the backend undoes).
//   - The window closes by the close button (SDL's close event) and when another client destroys
//     it (`nativeWindow` is the window system's id of it, 0 where there is none).

#include "platform/base/dead_keys.h"
#include "platform/base/input.h"
#include "platform/sdl/window_system.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::sdl {

// The control character Ctrl gives with `character` ('@', a letter of either case, '[', '\\',
// ']', '^', '_'): 0 to 31; nothing for any other character.
std::optional<std::uint8_t> controlCharacterOf(std::uint32_t character);

// What the events of one key press tell the ones after them: the window system's raw press comes
// before SDL's key and text events for it. And a dead key waiting for the next character.
class KeyTyping {
public:
    // The character typed, after a waiting dead key or combined with it.
    void typed(std::uint8_t character, std::vector<InputEvent>& out);
    // The window system's raw key press, which comes before SDL's events for it.
    void pressed(const window_system::SystemKeyPress& press, std::vector<InputEvent>& out);
    // SDL's key press: whether it is the desktop's (from the raw press, or SDL's modifiers where
    // there is none).
    bool keyDownIsTheSystems(const SDL_Keysym& key);
    // Whether the key press's text is to be left out: the desktop's, or a dead key's accent.
    [[nodiscard]] bool textLeftOut() const { return forTheSystem_ || dead_; }

private:
    bool rawPresses_ = false; // the window system reports its raw key presses
    bool forTheSystem_ = false;
    bool dead_ = false;
    DeadKeys deadKeys_;
    std::vector<std::uint8_t> characters_;
};

void translateEvent(const SDL_Event& event, unsigned long nativeWindow, KeyTyping& typing,
                    std::vector<InputEvent>& out);

} // namespace platform::sdl
