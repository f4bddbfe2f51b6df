#pragma once
// Watches a window from an X connection of its own and notes when the server takes each change
// to it (XDamage, a report for each rectangle drawn): the moments a screen would show the
// presents, seen from outside the program that makes them.

#include <cstdint>
#include <stop_token>
#include <thread>
#include <vector>

namespace measure {

class DamageProbe {
public:
    // Watches `window` on $DISPLAY until finish(); throws when the server has no XDamage.
    explicit DamageProbe(unsigned long window);
    DamageProbe(const DamageProbe&) = delete;
    DamageProbe& operator=(const DamageProbe&) = delete;
    ~DamageProbe() = default;

    // Stops watching; the moments of the reports (CLOCK_MONOTONIC, in ns), in order.
    std::vector<std::int64_t> finish();

private:
    // `eventBase`: the first of XDamage's event codes on `display`.
    void watch(const std::stop_token& stop, void* display, unsigned long window, int eventBase);

    std::vector<std::int64_t> reports_;
    std::jthread thread_;
};

} // namespace measure
