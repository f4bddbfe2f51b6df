/*
 * Paints into a private framebuffer to make reusable sprites, and draws the dotted focus frame
 * straight onto a canvas.
 */
#include "platform/paint/appearance.h"

#include "platform/paint/palette.h"

namespace platform {

Sprite paintOffscreen(int width, int height, const std::function<void(const Canvas&, TRect)>& paint)
{
    // An empty size gives an empty sprite, and the painter is not called.
    if (width <= 0 || height <= 0) {
        return {};
    }
    Framebuffer offscreen(width, height);
    paint(Canvas(offscreen, offscreen.rect()), offscreen.rect());
    Image image;
    image.width = width;
    image.height = height;
    image.pixels = std::move(offscreen).takePixels();
    return Sprite::opaque(std::move(image)); // every framebuffer pixel is opaque
}

void paintFocusFrame(const Canvas& canvas, TRect r)
{
    // The dots count from the rectangle's own corner, so the pattern moves with it: Left 3 and
    // width 5 give 3, 5 and 7.
    for (int x = r.Left; x < r.Right(); x += 2) {
        canvas.setPixel(x, r.Top, colors::clBlack);
        canvas.setPixel(x, r.Bottom() - 1, colors::clBlack);
    }
    for (int y = r.Top; y < r.Bottom(); y += 2) {
        canvas.setPixel(r.Left, y, colors::clBlack);
        canvas.setPixel(r.Right() - 1, y, colors::clBlack);
    }
}

} // namespace platform
