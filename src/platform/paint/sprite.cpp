/*
 * Prepares pixels for drawing by recording, row by row, where the opaque and translucent stretches
 * lie. Unknown pixels are scanned once at construction, while those declared opaque get one
 * full-width run per row unread. Either way the run list, row index, opaque flag and ink box are
 * filled before the sprite is handed out. Flattening and stretching produce new pixels and leave
 * the source as it was.
 */
#include "platform/paint/sprite.h"

#include "platform/paint/blend.h"

namespace platform {

// owned_ is declared before pixels_, so it is set first and data() can be read from it. Copies
// share the vector, which keeps their pixels_ valid.
Sprite::Sprite(Image image)
    : owned_(std::make_shared<const std::vector<std::uint32_t>>(std::move(image.pixels))), pixels_(owned_->data()),
      width_(image.width), height_(image.height)
{
    cutRuns();
}

Sprite::Sprite(const std::uint32_t* pixels, int width, int height) : pixels_(pixels), width_(width), height_(height)
{
    cutRuns();
}

Sprite Sprite::opaque(Image image)
{
    Sprite sprite;
    sprite.width_ = image.width;
    sprite.height_ = image.height;
    sprite.owned_ = std::make_shared<const std::vector<std::uint32_t>>(std::move(image.pixels));
    sprite.pixels_ = sprite.owned_->data();
    // Needs width_ and height_ already set, since it sizes the runs from them.
    sprite.oneRunPerRow();
    return sprite;
}

Sprite Sprite::opaqueView(const std::uint32_t* pixels, int width, int height)
{
    Sprite sprite;
    sprite.width_ = width;
    sprite.height_ = height;
    sprite.pixels_ = pixels;
    sprite.oneRunPerRow();
    return sprite;
}

void Sprite::oneRunPerRow()
{
    runs_.assign(static_cast<std::size_t>(height_), Run{0, width_, false});
    rowStart_.resize(static_cast<std::size_t>(height_) + 1);
    for (std::size_t y = 0; y <= static_cast<std::size_t>(height_); ++y) {
        rowStart_[y] = y;
    }
    opaque_ = true;
    inkBox_ = {0, 0, width_, height_};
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
            // A run ends at a transparent pixel or where opaque meets translucent. Alphas 0, 255,
            // 255, 128, 0 give an opaque run [1, 3) and a translucent run [3, 4).
            while (x < width_ && (pixels[x] >> 24) != 0 && ((pixels[x] >> 24) != 255) == translucent) {
                ++x;
            }
            runs_.push_back({begin, x, translucent});
            inkBox_ = inkBox_.united({begin, y, x - begin, 1});
        }
        // rowStart_ already holds a 0, so this records the row's end, which is also the next row's
        // start; a fully transparent row repeats the previous value.
        rowStart_.push_back(runs_.size());
    }
}

const Sprite& Sprite::flattenedOver(std::uint32_t rgb) const
{
    if (!flattened_) {
        flattened_ = std::make_shared<Flattened>();
    }
    // Another colour replaces the cached sprite, ending references returned earlier, also for
    // copies that share this cache.
    if (!flattened_->sprite || flattened_->rgb != rgb) {
        Image flat;
        flat.width = width_;
        flat.height = height_;
        flat.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        const std::size_t count = flat.pixels.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t pixel = pixels_[i];
            flat.pixels[i] = blend(kOpaque | rgb, pixel & 0x00FFFFFFu, pixel >> 24);
        }
        flattened_->sprite = std::make_shared<const Sprite>(std::move(flat));
        flattened_->rgb = rgb;
    }
    return *flattened_->sprite;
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
        // Division rounds down, so the index stays below the source size: 3 columns stretched to 5
        // read columns 0, 0, 1, 1, 2.
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y * height / newHeight) * width;
        for (int x = 0; x < newWidth; ++x) {
            *out++ = row[x * width / newWidth];
        }
    }
    return stretched;
}

} // namespace platform
