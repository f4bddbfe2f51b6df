/*
 * Gives the whole milliseconds of the steady clock passed since the object was made; 1,999,999 ns
 * still reads 1.
 */
#include "platform/clock.h"

#include <chrono>

namespace platform {
namespace {

std::int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

MonotonicClock::MonotonicClock() : startNs_(steadyNs())
{
}

std::int64_t MonotonicClock::nowMs() const
{
    return (steadyNs() - startNs_) / 1'000'000;
}

} // namespace platform
