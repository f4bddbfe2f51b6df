/*
 * Reads the window's name back from the X server and reports a failure when SDL has a title but
 * the server has none.
 */
#include "platform/sdl/x11/x11_caption_check.h"

#include "platform/sdl/file_limit.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/x11/x11_handles.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform::sdl {

void checkCaption(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    if (!handles || *SDL_GetWindowTitle(window) == '\0') {
        return;
    }
    XTextProperty name{};
    // Nonzero means the name is there; Xlib allocated its value, so it is freed here.
    if (XGetWMName(handles->display, handles->window, &name) != 0) {
        XFree(name.value);
        return;
    }
    const std::string shortage = fileDescriptorShortage();
    PlayFailure("the window has no caption")
        .failed(shortage.empty() ? "SDL could not convert it to the X server's encoding"
                                 : "Xlib could not read its locale files" + shortage);
}

} // namespace platform::sdl
