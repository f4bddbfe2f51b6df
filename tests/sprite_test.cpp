// A sprite's pixels as the canvas paints them: opaque ones copied, translucent ones blended, and
// transparent ones leaving what is beneath, wherever in the sprite they lie. (The game's pictures
// all end in a transparent row, so only rows made for the purpose show a wrong whole-copy.)

#include "platform/paint/blend.h"
#include "platform/paint/framebuffer.h"
#include "platform/paint/sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kBeneath = 0xFFC00000u;
constexpr std::uint32_t kClear = 0x00000000u;
constexpr std::uint32_t kInk = 0xFF0000FFu;
constexpr std::uint32_t kHalf = 0x8000FF00u;

TEST(Sprite, OnlyAPictureWithoutClearOrTranslucentPixelsCountsAsOpaque)
{
    const struct {
        const char* name;
        std::vector<std::uint32_t> row;
        bool opaque;
    } cases[] = {
        {"ink only", {kInk, kInk, kInk}, true},
        {"clear, then ink", {kClear, kInk, kInk}, false},
        {"ink, then clear", {kInk, kInk, kClear}, false},
        {"translucent, then ink", {kHalf, kInk, kInk}, false},
        {"clear in the middle", {kInk, kClear, kInk}, false},
    };
    for (const auto& c : cases) {
        const platform::Sprite sprite(c.row.data(), static_cast<int>(c.row.size()), 1);
        EXPECT_EQ(sprite.opaque(), c.opaque) << c.name;

        platform::Framebuffer target(static_cast<int>(c.row.size()), 1);
        const platform::Canvas canvas(target, target.rect());
        canvas.fillRect(target.rect(), kBeneath & 0x00FFFFFFu);
        canvas.drawSprite(sprite, 0, 0);
        for (std::size_t x = 0; x < c.row.size(); ++x) {
            const std::uint32_t pixel = c.row[x];
            const std::uint32_t expected = platform::blend(kBeneath, pixel & 0x00FFFFFFu, pixel >> 24);
            EXPECT_EQ(target.at(static_cast<int>(x), 0), expected) << c.name << ", pixel " << x;
        }
    }
}

// The ink box is the smallest rectangle outside which every pixel is transparent: no row or
// column more, wherever the ink lies and whatever its alpha.
TEST(Sprite, ItsInkBoxHoldsEveryPixelThatIsNotClearAndNoMore)
{
    constexpr int kWidth = 5;
    constexpr int kHeight = 4;
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> ink; // (x, y), the rest clear
        std::uint32_t pixel;
        platform::TRect box;
    } cases[] = {
        {"one pixel", {{2, 1}}, kInk, {2, 1, 1, 1}},
        {"two apart", {{1, 1}, {3, 3}}, kInk, {1, 1, 3, 3}},
        {"the last row and column, translucent", {{4, 3}}, kHalf, {4, 3, 1, 1}},
        {"the first row, whole", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, kInk, {0, 0, 5, 1}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> pixels(kWidth * kHeight, kClear);
        for (const auto& [x, y] : c.ink) {
            pixels[static_cast<std::size_t>(y * kWidth + x)] = c.pixel;
        }
        const platform::Sprite sprite(pixels.data(), kWidth, kHeight);
        EXPECT_EQ(sprite.inkBox(), c.box) << c.name;
    }
    const std::vector<std::uint32_t> clear(kWidth * kHeight, kClear);
    EXPECT_TRUE(platform::Sprite(clear.data(), kWidth, kHeight).inkBox().empty());
}

} // namespace
