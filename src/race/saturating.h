#pragma once
// Positions and the score only ever grow by small steps, but after the finish the traffic climbs
// and the score can grow for as long as the game is left running. Sums stop at the 32-bit limits
// instead of overflowing.

#include <cstdint>
#include <limits>

namespace race {

constexpr std::int32_t addSaturated(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (sum < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(sum);
}

} // namespace race
