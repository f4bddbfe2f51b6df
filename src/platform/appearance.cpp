/*
 * Runs a painting callback on a temporary framebuffer and copies the finished pixels into an
 * opaque sprite.
 */
#include "platform/appearance.h"

namespace platform {

Sprite paintOffscreen(int width, int height, const std::function<void(const Canvas&, TRect)>& paint)
{
    // A zero or negative size gives an empty sprite, and paint is not called.
    if (width <= 0 || height <= 0) {
        return {};
    }
    Framebuffer offscreen(width, height);
    paint(Canvas(offscreen, offscreen.rect()), offscreen.rect());
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(offscreen.data(), offscreen.data() + static_cast<std::size_t>(width) * height);
    return Sprite::opaque(std::move(image)); // every framebuffer pixel is opaque
}

} // namespace platform
