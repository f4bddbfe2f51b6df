/*
 * Asks the window manager what frame it would put around a window and waits a limited time for the
 * answer. x11ExpectedFrame() opens a second connection to the window's display, checks that the
 * request is supported, selects property changes and sends the request; awaitFrame() then waits
 * for the property that frameOf() reads. A step that fails gives nullopt, and the second
 * connection closes on every return.
 */
#include "platform/sdl/x11/x11_frame_extents.h"

#include "platform/sdl/x11/x11_handles.h"
#include "platform/sdl/x11/x11_properties.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <vector>

namespace platform::sdl {
namespace {

// A window manager that lists the request answers at once; this is for one that is slow to.
constexpr std::chrono::milliseconds kAnswerWait{2000};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

bool offersRequest(Display* display, ::Window root)
{
    const std::vector<unsigned long> supported =
        longsOf(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    return std::find(supported.begin(), supported.end(), request) != supported.end();
}

std::optional<FrameSize> frameOf(Display* display, ::Window window, Atom extents)
{
    const std::vector<unsigned long> sides = longsOf(display, window, extents, XA_CARDINAL);
    // A property that is missing or not four values long is no answer. Sides of 4, 4, 28 and 4
    // give a frame 8 wide and 32 high.
    if (sides.size() != 4) {
        return std::nullopt;
    }
    // left, right, top, bottom
    return FrameSize{static_cast<int>(sides[0] + sides[1]), static_cast<int>(sides[2] + sides[3])};
}

// Until the property is set or the deadline passes; the connection sees the window's property
// changes only.
std::optional<FrameSize> awaitFrame(Display* display, ::Window window, Atom extents)
{
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    for (;;) {
        // Xlib's queue is emptied before poll(), which sees only the socket: an event already read
        // into the queue would not wake it.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == PropertyNotify && event.xproperty.atom == extents) {
                if (const auto frame = frameOf(display, window, extents)) {
                    return frame;
                }
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Whole milliseconds only: a remainder of 0.6 ms counts as 0 and ends the wait.
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // A signal only starts another round; the deadline is fixed, so interruptions do not
        // lengthen the wait.
        if (poll(&connection, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            return std::nullopt;
        }
    }
}

} // namespace

std::optional<FrameSize> x11ExpectedFrame(SDL_Window* window)
{
    const auto handles = x11HandlesOf(window);
    if (!handles) {
        return std::nullopt;
    }
    // A connection of its own, whose events are its own: SDL's queue is left as it is.
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(DisplayString(handles->display)));
    if (!display) {
        return std::nullopt;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display.get(), handles->window, &attributes) == 0 ||
        !offersRequest(display.get(), attributes.root)) {
        return std::nullopt;
    }
    const Atom extents = XInternAtom(display.get(), "_NET_FRAME_EXTENTS", False);
    // Selected before the request is sent, or a quick answer could pass unseen. Event masks belong
    // to each connection, so SDL's own selection on the window stays.
    XSelectInput(display.get(), handles->window, PropertyChangeMask);

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = handles->window;
    request.xclient.message_type = XInternAtom(display.get(), "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // Sent to the root of the window's own screen with the masks a window manager listens on; the
    // message itself names the window.
    XSendEvent(display.get(), attributes.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display.get());
    return awaitFrame(display.get(), handles->window, extents);
}

} // namespace platform::sdl
