#include "platform/base/random.h"

namespace platform {

std::uint32_t RandomService::Random(std::uint32_t n)
{
    if (!queued_.empty()) {
        const std::uint32_t value = queued_.front();
        if (value >= n) {
            throw QueuedDrawOutOfRange{value, n};
        }
        queued_.pop_front();
        told(value);
        return value;
    }
    // A 32-bit linear congruential generator; the high bits scale the draw to 0 .. n-1, so every
    // result is equally likely up to one part in 2^32 / n.
    seed_ = seed_ * 134775813u + 1u;
    const auto value = static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * n) >> 32);
    told(value);
    return value;
}

} // namespace platform
