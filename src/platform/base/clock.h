#pragma once
// Time is handed in, never read behind the code's back: the timer service and the random
// service's reseed ask a Clock. The game uses the monotonic clock, tests and the replay tool a
// virtual one.

#include <cstdint>
#include <limits>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Nanoseconds since some fixed start; never goes backwards.
    [[nodiscard]] virtual std::int64_t nowNs() const = 0;
    // Whole milliseconds since the same start: millisecond m begins at nanosecond m * 1'000'000.
    [[nodiscard]] virtual std::int64_t nowMs() const { return nowNs() / kNsPerMs; }

    static constexpr std::int64_t kNsPerMs = 1'000'000;
};

// CLOCK_MONOTONIC, counted from the moment the clock is made.
class MonotonicClock final : public Clock {
public:
    MonotonicClock();
    [[nodiscard]] std::int64_t nowNs() const override;

private:
    std::int64_t startNs_;
};

// A clock that moves only when told to, in whole milliseconds.
class VirtualClock final : public Clock {
public:
    // Past 2^63 ns (292 years) the nanoseconds stop at their limit; the milliseconds, which the
    // replay tool counts up to 2^53 - 1, stay exact.
    [[nodiscard]] std::int64_t nowNs() const override
    {
        return now_ > std::numeric_limits<std::int64_t>::max() / kNsPerMs ? std::numeric_limits<std::int64_t>::max()
                                                                          : now_ * kNsPerMs;
    }
    [[nodiscard]] std::int64_t nowMs() const override { return now_; }
    void set(std::int64_t ms) { now_ = ms; }
    void advance(std::int64_t ms) { now_ += ms; }

private:
    std::int64_t now_ = 0;
};

} // namespace platform
