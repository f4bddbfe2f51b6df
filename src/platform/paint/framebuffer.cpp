#include "platform/paint/framebuffer.h"

#include "platform/paint/blend.h"
#include "platform/paint/font.h"

#include <algorithm>
#include <cstring>

namespace platform {

Framebuffer::Framebuffer(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kOpaque)
{
}

namespace {

// Eight pixels a step, which the compiler turns into wide stores.
void fillRow(std::uint32_t* row, int count, std::uint32_t pixel)
{
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        std::uint32_t* p = row + x;
        p[0] = pixel;
        p[1] = pixel;
        p[2] = pixel;
        p[3] = pixel;
        p[4] = pixel;
        p[5] = pixel;
        p[6] = pixel;
        p[7] = pixel;
    }
    if (x + 4 <= count) {
        std::uint32_t* p = row + x;
        p[0] = pixel;
        p[1] = pixel;
        p[2] = pixel;
        p[3] = pixel;
        x += 4;
    }
    for (; x < count; ++x) {
        row[x] = pixel;
    }
}

// Short runs are the rule (a car's row is a few runs of a few pixels): copied in place, eight
// pixels a step, rather than through a library call per run.
void copyRow(const std::uint32_t* source, std::uint32_t* target, int count)
{
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        std::memcpy(target + x, source + x, 8 * sizeof(std::uint32_t)); // a fixed size: inlined
    }
    if (x + 4 <= count) {
        std::memcpy(target + x, source + x, 4 * sizeof(std::uint32_t));
        x += 4;
    }
    for (; x < count; ++x) {
        target[x] = source[x];
    }
}

} // namespace

void Canvas::fillRect(TRect rect, std::uint32_t rgb) const
{
    const TRect area = rect.intersected(clip_);
    for (int y = area.Top; y < area.Bottom(); ++y) {
        fillRow(target_.row(y) + area.Left, area.Width, kOpaque | rgb);
    }
}

void Canvas::hline(int x0, int x1, int y, std::uint32_t rgb) const
{
    fillRect({x0, y, x1 - x0 + 1, 1}, rgb);
}

void Canvas::vline(int x, int y0, int y1, std::uint32_t rgb) const
{
    fillRect({x, y0, 1, y1 - y0 + 1}, rgb);
}

void Canvas::setPixel(int x, int y, std::uint32_t rgb) const
{
    if (clip_.contains(x, y)) {
        target_.at(x, y) = kOpaque | rgb;
    }
}

void Canvas::drawSprite(const Sprite& sprite, int x, int y) const
{
    const TRect area = TRect{x, y, sprite.width(), sprite.height()}.intersected(clip_);
    if (area.empty()) {
        return;
    }
    const int left = area.Left - x; // the visible columns, in the sprite's coordinates
    if (sprite.opaque()) {
        // Every row is one opaque run: the visible part of each row copied whole (a car's or a
        // label's row is wide enough for the library's copy to pay).
        const std::size_t bytes = static_cast<std::size_t>(area.Width) * sizeof(std::uint32_t);
        for (int ty = area.Top; ty < area.Bottom(); ++ty) {
            std::memcpy(target_.row(ty) + area.Left, sprite.rowPixels(ty - y) + left, bytes);
        }
        return;
    }
    const int right = area.Right() - x;
    for (int ty = area.Top; ty < area.Bottom(); ++ty) {
        const int sy = ty - y;
        const std::uint32_t* source = sprite.rowPixels(sy);
        std::uint32_t* target = target_.row(ty);
        for (const Sprite::Run& run : sprite.row(sy)) {
            const int begin = std::max(run.begin, left);
            const int end = std::min(run.end, right);
            if (begin >= end) {
                continue;
            }
            if (!run.translucent) {
                copyRow(source + begin, target + (x + begin), end - begin);
                continue;
            }
            for (int sx = begin; sx < end; ++sx) {
                const std::uint32_t pixel = source[sx];
                std::uint32_t& under = target[x + sx];
                under = blend(under, pixel & 0x00FFFFFFu, pixel >> 24);
            }
        }
    }
}

void Canvas::drawMask(const GlyphMask& mask, int x, int y, std::uint32_t rgb) const
{
    const TRect area = TRect{x, y, mask.width, mask.height}.intersected(clip_);
    for (int ty = area.Top; ty < area.Bottom(); ++ty) {
        for (int tx = area.Left; tx < area.Right(); ++tx) {
            const unsigned coverage = mask.at(tx - x, ty - y);
            if (coverage != 0) {
                target_.at(tx, ty) = blend(target_.at(tx, ty), rgb, coverage);
            }
        }
    }
}

void Canvas::invertMask(const GlyphMask& mask, int x, int y) const
{
    const TRect area = TRect{x, y, mask.width, mask.height}.intersected(clip_);
    for (int ty = area.Top; ty < area.Bottom(); ++ty) {
        for (int tx = area.Left; tx < area.Right(); ++tx) {
            if (mask.at(tx - x, ty - y) >= 128) {
                target_.at(tx, ty) ^= 0x00FFFFFFu;
            }
        }
    }
}

} // namespace platform
