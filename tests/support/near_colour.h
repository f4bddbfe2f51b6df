#pragma once
// Colours compared with the tolerance of a smoothed drawing's edges and blends.

#include <cstdint>
#include <cstdlib>

namespace pixeltest {

// True when every channel of `rgb` lies within 8 of `expected`'s.
inline bool nearColour(std::uint32_t rgb, std::uint32_t expected)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFFu) - static_cast<int>((expected >> shift) & 0xFFu)) > 8) {
            return false;
        }
    }
    return true;
}

} // namespace pixeltest
