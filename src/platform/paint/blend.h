#pragma once
// Straight-alpha blending of one colour over an opaque pixel, rounded to the nearest step.

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t kOpaque = 0xFF000000u;

constexpr std::uint32_t blend(std::uint32_t under, std::uint32_t overRgb, unsigned alpha)
{
    if (alpha >= 255) {
        return kOpaque | overRgb;
    }
    const auto mix = [&](int shift) {
        const unsigned a = (overRgb >> shift) & 0xFF;
        const unsigned b = (under >> shift) & 0xFF;
        return ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    };
    return kOpaque | mix(16) | mix(8) | mix(0);
}

} // namespace platform
