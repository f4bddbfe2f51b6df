#pragma once
// A picture ready to draw fast: its pixels with each row cut into runs, so drawing copies opaque
// runs whole, blends only the translucent pixels and never visits the transparent ones.

#include "platform/base/geometry.h"
#include "platform/paint/image.h"

#include <cstdint>
#include <memory>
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
    // Keeps the image's pixels.
    explicit Sprite(Image image);
    // The same for an image known to be opaque throughout (each row one run, nothing to scan).
    static Sprite opaque(Image image);
    // Draws `pixels` (width * height straight 0xAARRGGBB), which must outlive every copy.
    Sprite(const std::uint32_t* pixels, int width, int height);
    // The same for pixels known to be opaque throughout, which their owner may change in place
    // (each draw reads them anew; flattenedOver() would keep the old ones).
    static Sprite opaqueView(const std::uint32_t* pixels, int width, int height);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Every pixel has alpha 255: drawing covers its whole rectangle.
    [[nodiscard]] bool opaque() const { return opaque_; }
    // The smallest rectangle (in its own coordinates) outside which every pixel is transparent.
    [[nodiscard]] TRect inkBox() const { return inkBox_; }
    [[nodiscard]] std::span<const Run> row(int y) const
    {
        const auto first = rowStart_[static_cast<std::size_t>(y)];
        const auto last = rowStart_[static_cast<std::size_t>(y) + 1];
        return {runs_.data() + first, last - first};
    }
    [[nodiscard]] const std::uint32_t* rowPixels(int y) const
    {
        return pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }

    // The same pixels drawn over an opaque background of colour `rgb` (0xRRGGBB): an opaque
    // sprite. Made once for the last colour asked for.
    [[nodiscard]] const Sprite& flattenedOver(std::uint32_t rgb) const;

private:
    void cutRuns();
    void oneRunPerRow();

    struct Flattened {
        std::uint32_t rgb = 0;
        std::shared_ptr<const Sprite> sprite;
    };
    mutable std::shared_ptr<Flattened> flattened_; // made at the first call

    std::shared_ptr<const std::vector<std::uint32_t>> owned_;
    const std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<Run> runs_;
    std::vector<std::size_t> rowStart_{0}; // row y's runs are runs_[rowStart_[y], rowStart_[y + 1])
    bool opaque_ = true;
    TRect inkBox_;
};

// Nearest-neighbour stretch of width x height pixels to the new size, the source pixel of column
// x being x * width / newWidth (rows likewise).
Image stretchPixels(const std::uint32_t* pixels, int width, int height, int newWidth, int newHeight);

} // namespace platform
