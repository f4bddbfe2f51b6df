#include "platform/sdl/x11/x11_foreign_errors.h"

#include <X11/Xlib.h>
// Xlib's public header keeps the connection's resource id range private; Xlibint.h, Xlib's
// header for extensions, names it.
#include <X11/Xlibint.h>

namespace platform::sdl {
namespace {

// The errors whose resource id is an id of a resource (for the others it is a value, an atom, or
// nothing).
bool namesAResource(int errorCode)
{
    switch (errorCode) {
    case BadWindow:
    case BadPixmap:
    case BadCursor:
    case BadFont:
    case BadDrawable:
    case BadColor:
    case BadGC:
        return true;
    default:
        return false;
    }
}

} // namespace

bool isAboutAnotherClient(_XDisplay* display, int errorCode, unsigned long resourceId)
{
    return namesAResource(errorCode) && !isOurResource(display, resourceId);
}

bool isOurResource(const _XDisplay* display, unsigned long resourceId)
{
    // Every id our connection makes is resource_base with bits of resource_mask set.
    return (resourceId & ~display->resource_mask) == display->resource_base;
}

} // namespace platform::sdl
