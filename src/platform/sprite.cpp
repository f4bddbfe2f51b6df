#include "platform/sprite.h"

namespace platform {

Sprite::Sprite(Image image) : image_(std::move(image))
{
    rowStart_.reserve(static_cast<std::size_t>(image_.height) + 1);
    for (int y = 0; y < image_.height; ++y) {
        const std::uint32_t* pixels = rowPixels(y);
        int x = 0;
        while (x < image_.width) {
            const unsigned alpha = pixels[x] >> 24;
            if (alpha == 0) {
                opaque_ = false;
                ++x;
                continue;
            }
            const bool translucent = alpha != 255;
            opaque_ = opaque_ && !translucent;
            const int begin = x;
            while (x < image_.width && (pixels[x] >> 24) != 0 && ((pixels[x] >> 24) != 255) == translucent) {
                ++x;
            }
            runs_.push_back({begin, x, translucent});
        }
        rowStart_.push_back(runs_.size());
    }
}

Image stretchImage(const Image& image, int width, int height)
{
    Image stretched;
    if (width <= 0 || height <= 0 || image.width == 0 || image.height == 0) {
        return stretched;
    }
    stretched.width = width;
    stretched.height = height;
    stretched.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    auto out = stretched.pixels.begin();
    for (int y = 0; y < height; ++y) {
        const int sy = y * image.height / height;
        for (int x = 0; x < width; ++x) {
            *out++ = image.at(x * image.width / width, sy);
        }
    }
    return stretched;
}

} // namespace platform
