/*
 * Cuts each pixel row into opaque and translucent runs while a Sprite is constructed, and
 * stretches raw pixels to a new size. Both constructors set the pixel pointer and the size before
 * calling cutRuns(), which reads them.
 */
#include "platform/sprite.h"

namespace platform {

Sprite::Sprite(Image image)
    : owned_(std::make_shared<const std::vector<std::uint32_t>>(std::move(image.pixels))), pixels_(owned_->data()),
      width_(image.width), height_(image.height)
{
    cutRuns();
}

// Keeps the pointer without copying the pixels, so they must outlive the sprite.
Sprite::Sprite(const std::uint32_t* pixels, int width, int height) : pixels_(pixels), width_(width), height_(height)
{
    cutRuns();
}

void Sprite::cutRuns()
{
    rowStart_.reserve(static_cast<std::size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* pixels = rowPixels(y);
        int x = 0;
        while (x < width_) {
            const unsigned alpha = pixels[x] >> 24;
            if (alpha == 0) {
                opaque_ = false;
                ++x;
                continue;
            }
            const bool translucent = alpha != 255;
            opaque_ = opaque_ && !translucent;
            const int begin = x;
            // Alphas 0, 255, 255, 128 give the runs [1, 3) opaque and [3, 4) translucent; a
            // transparent pixel ends a run too.
            while (x < width_ && (pixels[x] >> 24) != 0 && ((pixels[x] >> 24) != 255) == translucent) {
                ++x;
            }
            runs_.push_back({begin, x, translucent});
        }
        // Pushed even for a row without runs, since row y ends at entry y + 1.
        rowStart_.push_back(runs_.size());
    }
}

Image stretchPixels(const std::uint32_t* pixels, int width, int height, int newWidth, int newHeight)
{
    Image stretched;
    if (newWidth <= 0 || newHeight <= 0 || width <= 0 || height <= 0) {
        return stretched;
    }
    stretched.width = newWidth;
    stretched.height = newHeight;
    stretched.pixels.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    auto out = stretched.pixels.begin();
    for (int y = 0; y < newHeight; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y * height / newHeight) * width;
        // From 2 columns to 5, the source columns are 0, 0, 0, 1, 1.
        for (int x = 0; x < newWidth; ++x) {
            *out++ = row[x * width / newWidth];
        }
    }
    return stretched;
}

} // namespace platform
