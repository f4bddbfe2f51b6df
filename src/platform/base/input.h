#pragma once
// Input as the window receives it, after the backend has translated the window system's events.

#include <cstdint>

namespace platform {

struct InputEvent {
    enum class Kind {
        Character,   // one typed Windows-1252 character (auto-repeat included)
        FocusNext,   // arrow right / down
        FocusPrev,   // arrow left / up
        Tab,         // moves the focus to the tab stop
        MouseDown,   // left button pressed at (x, y)
        MouseUp,     // left button released at (x, y)
        SpaceDown,   // the space bar pressed (not its auto-repeat; the character comes apart)
        SpaceUp,     // the space bar released
        Activated,   // the window became the active one (it has the keyboard)
        Deactivated, // another window took the keyboard
        Expose,      // the window system lost the window's pixels
        Close,       // the window is being closed
        // A click on the window's tab stop, wherever the mouse is: what a pad's button gives (pad_mapping.h).
        ClickTabStop,
    };
    // The window the event is for: the main window, or the error box while one is up.
    enum class Window { Main, ErrorBox };

    Kind kind = Kind::Expose;
    std::uint8_t character = 0;
    int x = 0;
    int y = 0;
    Window window = Window::Main;

    static InputEvent typed(std::uint8_t c) { return {Kind::Character, c, 0, 0}; }
    static InputEvent mouse(Kind kind, int x, int y) { return {kind, 0, x, y}; }
    static InputEvent of(Kind kind) { return {kind, 0, 0, 0}; }
    [[nodiscard]] InputEvent forErrorBox() const
    {
        InputEvent event = *this;
        event.window = Window::ErrorBox;
        return event;
    }
};

} // namespace platform
