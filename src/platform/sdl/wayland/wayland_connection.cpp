#include "platform/sdl/wayland/wayland_connection.h"

#include "platform/base/message_text.h"
#include "platform/base/program_name.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace platform::sdl {
namespace {

wl_display* connection = nullptr;
std::string lostDisplayLine;

} // namespace

void reportLostWaylandConnection(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
        return;
    }
    connection = info.info.wl.display;
    // As libwayland finds the compositor: WAYLAND_DISPLAY, else "wayland-0".
    const char* name = SDL_getenv("WAYLAND_DISPLAY");
    lostDisplayLine = std::string(platform::programName()) + ": lost the connection to the Wayland display " +
                      quotedForMessage(name != nullptr && *name != '\0' ? name : "wayland-0") + "\n";
}

void checkWaylandConnection()
{
    if (connection == nullptr) {
        return;
    }
    // The error is set once the connection has failed for good: a read or write error, the socket
    // closed by the compositor, or a protocol error the compositor ended us for. A compositor that
    // has closed its end before anyone read the socket is seen by a look that reads nothing.
    pollfd socket{wl_display_get_fd(connection), POLLRDHUP, 0};
    const bool closed = ::poll(&socket, 1, 0) > 0 && (socket.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    if (!closed && wl_display_get_error(connection) == 0) {
        return;
    }
    std::fputs(lostDisplayLine.c_str(), stderr);
    std::fflush(stderr);
    _exit(1);
}

} // namespace platform::sdl
