#pragma once
// What the game asks of the X screen that SDL does not tell: the desktop's Xft.dpi, and a visual
// SDL can draw on when the screen's own is not one (8- and 30-bit screens).

#include <SDL.h>

#include <optional>

// Xlib's own tag for Display, declared so that Xlib's macros (None, Bool, Status) stay out of
// the files that include this one.
struct _XDisplay; // NOLINT(bugprone-reserved-identifier)

namespace platform::sdl {

// A connection of its own to the X display, for as long as it lives: an X server that loses its
// last client resets, refusing connections meanwhile, as when SDL's X11 driver starts again.
class X11ServerHold {
public:
    X11ServerHold();
    ~X11ServerHold();
    X11ServerHold(const X11ServerHold&) = delete;
    X11ServerHold& operator=(const X11ServerHold&) = delete;

private:
    _XDisplay* display_;
};

// The Xft.dpi resource from the text of an X resource database (the RESOURCE_MANAGER property),
// where `screenResources` (the SCREEN_RESOURCES of one screen, which xrdb writes for what differs
// between screens), when given, wins.
std::optional<double> xftDpiFromResources(const char* resources, const char* screenResources = nullptr);

// Xft.dpi from the resources the window's X server holds for the screen the window is on, as
// DISPLAY names it (none off X11).
std::optional<double> x11XftDpi(SDL_Window* window);

// The screen's default depth in bits, 0 off X11.
int x11DefaultDepth(SDL_Window* window);

// A TrueColor visual of the window's screen with a pixel layout SDL draws on (24 or 32 bits with
// 8-bit channels, or 16 or 15 bits), as the id SDL_HINT_VIDEO_X11_VISUALID takes; 0 when none.
unsigned long x11DrawableVisual(SDL_Window* window);

} // namespace platform::sdl
