#pragma once
// Time is handed in, never read behind the code's back: the timer service and the random
// service's reseed ask a Clock. The game uses the monotonic clock, tests and the replay tool a
// virtual one.

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed start; never goes backwards.
    [[nodiscard]] virtual std::int64_t nowMs() const = 0;
};

class MonotonicClock final : public Clock {
public:
    MonotonicClock();
    [[nodiscard]] std::int64_t nowMs() const override;

private:
    std::int64_t startNs_;
};

// A clock that moves only when told to.
class VirtualClock final : public Clock {
public:
    [[nodiscard]] std::int64_t nowMs() const override { return now_; }
    void set(std::int64_t ms) { now_ = ms; }
    void advance(std::int64_t ms) { now_ += ms; }

private:
    std::int64_t now_ = 0;
};

} // namespace platform
