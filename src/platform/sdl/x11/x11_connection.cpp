#include "platform/sdl/x11/x11_connection.h"

#include "platform/base/message_text.h"
#include "platform/base/program_name.h"
#include "platform/sdl/x11/x11_handles.h"

#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace platform::sdl {
namespace {

// Set once, before the first loss can happen: the handler only reads it.
std::string lostDisplayLine;

int onLostConnection(Display*)
{
    // Xlib cannot go on after this call returns, and nothing of SDL's may run any more: its
    // shutdown would talk to the dead server again.
    std::fputs(lostDisplayLine.c_str(), stderr);
    std::fflush(stderr);
    _exit(1);
}

} // namespace

void reportLostX11Connection(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return;
    }
    lostDisplayLine = std::string(platform::programName()) + ": lost the connection to the X display " +
                      quotedForMessage(DisplayString(handles->display)) + "\n";
    XSetIOErrorHandler(onLostConnection);
}

} // namespace platform::sdl
