/*
 * Answers questions about the window's X screen over SDL's own connection, taken from the window's
 * handles at each call; off X11 there is none, and the answer is empty or 0. The DPI query only
 * fetches the server's resource texts and leaves merging and parsing to a function that needs no
 * connection. The visual query tries the pixel layouts in table order and takes the first match.
 * The server hold stands apart from these: it opens and closes a connection of its own.
 */
#include "platform/sdl/x11/x11_screen.h"

#include "platform/sdl/x11/x11_handles.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform::sdl {
namespace {

Display* x11DisplayOf(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    return handles ? handles->display : nullptr;
}

struct Layout {
    int depth;
    unsigned long red;
    unsigned long green;
    unsigned long blue;
};

// In the order of preference: the usual 24 bits first.
constexpr std::array<Layout, 4> kDrawableLayouts{{
    {24, 0xFF0000, 0x00FF00, 0x0000FF},
    {32, 0xFF0000, 0x00FF00, 0x0000FF},
    {16, 0xF800, 0x07E0, 0x001F},
    {15, 0x7C00, 0x03E0, 0x001F},
}};

} // namespace

// A null name means the display that DISPLAY names. A failed open leaves null, which the
// destructor must skip, as XCloseDisplay does not take it.
X11ServerHold::X11ServerHold() : display_(XOpenDisplay(nullptr))
{
}

X11ServerHold::~X11ServerHold()
{
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

std::optional<double> xftDpiFromResources(const char* resources, const char* screenResources)
{
    if (resources == nullptr && screenResources == nullptr) {
        return std::nullopt;
    }
    XrmInitialize();
    // With only the screen's text given this stays null, and the merge then makes the screen's
    // database the result.
    XrmDatabase merged = resources != nullptr ? XrmGetStringDatabase(resources) : nullptr;
    if (screenResources != nullptr) {
        // Merging takes the second database apart; the screen's entries replace the same ones.
        XrmMergeDatabases(XrmGetStringDatabase(screenResources), &merged);
    }
    const std::unique_ptr<std::remove_pointer_t<XrmDatabase>, decltype(&XrmDestroyDatabase)> database(
        merged, &XrmDestroyDatabase);
    if (!database) {
        return std::nullopt;
    }
    char* type = nullptr;
    XrmValue value{};
    // The value points into the database, so it is copied below while the database still lives.
    if (XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) == 0 || value.addr == nullptr) {
        return std::nullopt;
    }
    const std::string text(value.addr, value.size); // strtod stops at the NUL, if any
    char* end = nullptr;
    const double dpi = std::strtod(text.c_str(), &end);
    // Nothing was parsed when the end is still at the start, as with "abc"; "96abc" passes as 96.
    if (end == text.c_str()) {
        return std::nullopt;
    }
    return dpi;
}

std::optional<double> x11XftDpi(SDL_Window* window)
{
    Display* display = x11DisplayOf(window);
    if (display == nullptr) {
        return std::nullopt;
    }
    // SDL opened the display from DISPLAY, so its default screen is the one DISPLAY names, where
    // the window is. XScreenResourceString's text is ours to free; XResourceManagerString's is not.
    const std::unique_ptr<char, decltype(&XFree)> screen(XScreenResourceString(DefaultScreenOfDisplay(display)),
                                                         &XFree);
    return xftDpiFromResources(XResourceManagerString(display), screen.get());
}

int x11DefaultDepth(SDL_Window* window)
{
    Display* display = x11DisplayOf(window);
    return display != nullptr ? DefaultDepth(display, DefaultScreen(display)) : 0;
}

unsigned long x11DrawableVisual(SDL_Window* window)
{
    Display* display = x11DisplayOf(window);
    if (display == nullptr) {
        return 0;
    }
    for (const Layout& layout : kDrawableLayouts) {
        XVisualInfo wanted{};
        wanted.screen = DefaultScreen(display);
        wanted.c_class = TrueColor;
        wanted.depth = layout.depth;
        wanted.red_mask = layout.red;
        wanted.green_mask = layout.green;
        wanted.blue_mask = layout.blue;
        int count = 0;
        // Only the fields named in this mask are compared; the rest of the template is ignored.
        const long mask = VisualScreenMask | VisualClassMask | VisualDepthMask | VisualRedMaskMask |
                          VisualGreenMaskMask | VisualBlueMaskMask;
        XVisualInfo* found = XGetVisualInfo(display, mask, &wanted, &count);
        if (found != nullptr) {
            // The id is copied out before the list is freed.
            const unsigned long id = count > 0 ? found[0].visualid : 0;
            XFree(found);
            if (id != 0) {
                return id;
            }
        }
    }
    return 0;
}

} // namespace platform::sdl
