#pragma once
// The window's client area as pixels, and the clipped painting operations the scene objects use.

#include "platform/base/geometry.h"
#include "platform/paint/image.h"
#include "platform/paint/sprite.h"

#include <cstdint>
#include <vector>

namespace platform {

struct GlyphMask; // font.h

// Opaque 0xFFRRGGBB pixels.
class Framebuffer {
public:
    Framebuffer(int width, int height);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] TRect rect() const { return {0, 0, width_, height_}; }
    [[nodiscard]] std::uint32_t at(int x, int y) const { return pixels_[index(x, y)]; }
    [[nodiscard]] std::uint32_t rgbAt(int x, int y) const { return at(x, y) & 0x00FFFFFFu; }
    std::uint32_t& at(int x, int y) { return pixels_[index(x, y)]; }
    [[nodiscard]] const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* row(int y) { return pixels_.data() + index(0, y); }
    [[nodiscard]] int pitchBytes() const { return width_ * 4; }
    // Gives the pixels away (row by row, width * height), leaving the framebuffer empty.
    [[nodiscard]] std::vector<std::uint32_t> takePixels() &&
    {
        width_ = 0;
        height_ = 0;
        return std::move(pixels_);
    }

private:
    [[nodiscard]] std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

// Paints into a framebuffer, never outside its clip rectangle. Colours are 0xRRGGBB.
class Canvas {
public:
    Canvas(Framebuffer& target, TRect clip) : target_(target), clip_(clip.intersected(target.rect())) {}

    [[nodiscard]] TRect clip() const { return clip_; }
    [[nodiscard]] Canvas clippedTo(TRect rect) const { return {target_, clip_.intersected(rect)}; }

    void fillRect(TRect rect, std::uint32_t rgb) const;
    void hline(int x0, int x1, int y, std::uint32_t rgb) const; // x0..x1 inclusive
    void vline(int x, int y0, int y1, std::uint32_t rgb) const; // y0..y1 inclusive
    void setPixel(int x, int y, std::uint32_t rgb) const;
    // Draws the sprite's picture at natural size with (x, y) as the top-left corner: opaque runs
    // copied, translucent ones blended, alpha 0 leaves the pixel beneath.
    void drawSprite(const Sprite& sprite, int x, int y) const;
    // Draws text coverage in one colour, blending partial coverage.
    void drawMask(const GlyphMask& mask, int x, int y, std::uint32_t rgb) const;
    // Inverts the colours wherever the text covers at least half a pixel.
    void invertMask(const GlyphMask& mask, int x, int y) const;

private:
    Framebuffer& target_;
    TRect clip_;
};

} // namespace platform
