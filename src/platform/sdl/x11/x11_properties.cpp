/*
 * Thin wrappers over Xlib's property calls: the writers replace what the property held, and the
 * reader copies the items out, so callers have no Xlib memory to free.
 */
#include "platform/sdl/x11/x11_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

namespace platform::sdl {

void setUtf8Property(Display* display, ::Window window, const char* property, const std::string& text)
{
    // At 8 bits an item the count is in bytes, without the terminating null.
    XChangeProperty(display, window, XInternAtom(display, property, False), XInternAtom(display, "UTF8_STRING", False),
                    8, PropModeReplace, reinterpret_cast<const unsigned char*>(text.c_str()),
                    static_cast<int>(text.size()));
}

void setClassHint(Display* display, ::Window window, const std::string& name)
{
    std::string both = name; // XClassHint takes writable strings
    XClassHint classHint{both.data(), both.data()};
    XSetClassHint(display, window, &classHint);
}

void setWindowType(Display* display, ::Window window, const char* type)
{
    const Atom property = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom value = XInternAtom(display, type, False);
    // Xlib takes 32-bit items as C longs, as Atom is, even where a long has 64 bits.
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

std::vector<unsigned long> longsOf(Display* display, ::Window window, Atom property, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // The limit counts 32-bit units: 1L << 20 reads at most 4 MiB. Another type than asked for
    // gives a count of 0.
    if (XGetWindowProperty(display, window, property, 0, 1L << 20, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    // Xlib allocates even for no items or another format, so this stands outside the check.
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

} // namespace platform::sdl
