#pragma once
// The one pseudo-random generator of the game: draws below n and reseeding from a running clock.
// Tests and the replay tool seed it, or queue the exact draws they want.

#include "platform/base/clock.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace platform {

// Raised when a queued draw is not below the n asked for. Deliberately not a std::exception:
// it is a scripting mistake and must not be swallowed by the event loop's error box.
struct QueuedDrawOutOfRange {
    std::uint32_t value;
    std::uint32_t limit;
};

class RandomService {
public:
    explicit RandomService(const Clock& clock) : clock_(clock) {}

    // An integer in 0 .. n-1, each equally likely (n >= 1).
    std::uint32_t Random(std::uint32_t n);
    // Restarts the sequence from the clock. Queued draws are unaffected.
    void Randomize() { seed_ = static_cast<std::uint32_t>(clock_.nowMs()); }

    void setSeed(std::uint32_t seed) { seed_ = seed; }
    [[nodiscard]] std::uint32_t seed() const { return seed_; }
    // Later draws take these values, in order, instead of the generator's.
    void queueDraw(std::uint32_t value) { queued_.push_back(value); }
    [[nodiscard]] std::size_t queuedDraws() const { return queued_.size(); }
    // Told of every draw as it is taken, queued or not (a recording keeps them).
    void setDrawObserver(std::function<void(std::uint32_t value)> observer) { drawObserver_ = std::move(observer); }

private:
    void told(std::uint32_t value) const
    {
        if (drawObserver_) {
            drawObserver_(value);
        }
    }

    const Clock& clock_;
    std::uint32_t seed_ = 0;
    std::deque<std::uint32_t> queued_;
    std::function<void(std::uint32_t)> drawObserver_;
};

} // namespace platform
