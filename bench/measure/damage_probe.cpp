/*
 * Opens its own X connection in the constructor, so that a missing display or extension throws to
 * the caller, then hands it to a thread that notes a time for each damage event. That thread alone
 * writes the list of times; finish() joins it before reading.
 */
#include "damage_probe.h"

#include "trace_format.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <stdexcept>

namespace measure {

DamageProbe::DamageProbe(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        throw std::runtime_error("the damage probe cannot open the display");
    }
    int eventBase = 0;
    int errorBase = 0;
    if (XDamageQueryExtension(display, &eventBase, &errorBase) == 0) {
        XCloseDisplay(display);
        throw std::runtime_error("the X server has no XDamage: no outside probe of the presents");
    }
    reports_.reserve(1 << 16);
    thread_ = std::jthread(
        [this, display, window, eventBase](const std::stop_token& stop) { watch(stop, display, window, eventBase); });
}

void DamageProbe::watch(const std::stop_token& stop, void* opaque, unsigned long window, int eventBase)
{
    auto* display = static_cast<Display*>(opaque);
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XFlush(display);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!stop.stop_requested()) {
        // XNextEvent blocks on an empty queue and would not see a stop request, so it is called
        // only when an event is waiting.
        if (XPending(display) == 0) {
            poll(&connection, 1, 20); // a look at the stop every 20 ms
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == eventBase + XDamageNotify) {
            // The time is taken as this thread reads the event, not from the event itself.
            reports_.push_back(monotonicNs());
        }
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
}

std::vector<std::int64_t> DamageProbe::finish()
{
    thread_.request_stop();
    // A second call finds nothing to join and returns the same times.
    if (thread_.joinable()) {
        thread_.join();
    }
    return reports_;
}

} // namespace measure
