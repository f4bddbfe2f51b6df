#pragma once
// The window properties both of our top-level windows set the same way: UTF-8 texts (the EWMH
// names), the class a desktop groups windows by, and the EWMH window type; and the reading of the
// 32-bit ones.

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace platform::sdl {

void setUtf8Property(Display* display, ::Window window, const char* property, const std::string& text);
// WM_CLASS with `name` as both the instance and the class.
void setClassHint(Display* display, ::Window window, const std::string& name);
// _NET_WM_WINDOW_TYPE, as the atom `type` names it.
void setWindowType(Display* display, ::Window window, const char* type);
// A 32-bit property's items (atoms, windows, cardinals) of the given type; empty when it is missing.
std::vector<unsigned long> longsOf(Display* display, ::Window window, Atom property, Atom type);

} // namespace platform::sdl
