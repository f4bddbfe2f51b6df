#pragma once
// A picture ready to draw fast: its pixels with each row cut into runs, so drawing copies opaque
// runs whole, blends only the translucent pixels and never visits the transparent ones.

#include "platform/image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Sprite {
public:
    struct Run {
        int begin = 0;            // first column
        int end = 0;              // one past the last column
        bool translucent = false; // alpha below 255 (each pixel blends), else opaque
    };

    Sprite() = default;
    explicit Sprite(Image image);

    [[nodiscard]] const Image& image() const { return image_; }
    [[nodiscard]] int width() const { return image_.width; }
    [[nodiscard]] int height() const { return image_.height; }
    // Every pixel has alpha 255: drawing covers its whole rectangle.
    [[nodiscard]] bool opaque() const { return opaque_; }
    [[nodiscard]] std::span<const Run> row(int y) const
    {
        const auto first = rowStart_[static_cast<std::size_t>(y)];
        const auto last = rowStart_[static_cast<std::size_t>(y) + 1];
        return {runs_.data() + first, last - first};
    }
    [[nodiscard]] const std::uint32_t* rowPixels(int y) const
    {
        return image_.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width);
    }

private:
    Image image_;
    std::vector<Run> runs_;
    std::vector<std::size_t> rowStart_{0}; // row y's runs are runs_[rowStart_[y], rowStart_[y + 1])
    bool opaque_ = true;
};

// Nearest-neighbour stretch to width x height, the source pixel of column x being
// x * image.width / width (rows likewise).
Image stretchImage(const Image& image, int width, int height);

} // namespace platform
