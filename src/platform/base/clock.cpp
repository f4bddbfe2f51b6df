#include "platform/base/clock.h"

#include <chrono>

namespace platform {
namespace {

// CLOCK_MONOTONIC on Linux, the performance counter on Windows.
std::int64_t monotonicNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

MonotonicClock::MonotonicClock() : startNs_(monotonicNow())
{
}

std::int64_t MonotonicClock::nowNs() const
{
    return monotonicNow() - startNs_;
}

} // namespace platform
