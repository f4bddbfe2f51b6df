#include "platform/base/clock.h"

#include <ctime>

namespace platform {
namespace {

std::int64_t monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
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
