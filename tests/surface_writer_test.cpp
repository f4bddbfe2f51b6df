// Presenting into the window's surface: every packed format a window system hands SDL gets the
// framebuffer's colours (top bits kept, or bits repeated when wider), each pixel as a scale x
// scale block at the frame's place on the surface, only inside the area asked for and the surface's bounds.

#include "platform/sdl/surface_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using platform::Framebuffer;
using platform::TRect;
using platform::sdl::SurfaceWriter;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Four copies of the byte surface() fills with, so a pixel that no write reached reads back as
// this value, or as its low 16 bits, 0x5A5A, where pixels are two bytes wide.
constexpr std::uint32_t kUntouched = 0x5A5A5A5A;

// The returned pointer owns the surface and frees it through SDL. It is null when SDL cannot
// create the surface, which the format tests assert against before they use it.
SurfacePtr surface(int width, int height, Uint32 format)
{
    SurfacePtr made(SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format),
                    &SDL_FreeSurface);
    if (made) {
        // The fill covers pitch times height, so the padding SDL may add at the end of a row is
        // set too, not just the visible pixels.
        std::memset(made->pixels, 0x5A, static_cast<std::size_t>(made->pitch) * static_cast<std::size_t>(height));
    }
    return made;
}

std::uint32_t pixelAt(const SDL_Surface& target, int x, int y)
{
    // Rows lie pitch bytes apart, which can be more than width times the pixel size.
    const auto* row = static_cast<const std::uint8_t*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.pitch;
    std::uint32_t value = 0;
    // Only the pixel's own bytes are copied, into a value that starts at zero. On a little-endian
    // machine they land in the low end, so a 16-bit pixel reads as 0x0000nnnn and compares
    // directly with the expected numbers. Copying bytes also avoids reading through a pointer of
    // another type or alignment.
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * target.format->BytesPerPixel,
                target.format->BytesPerPixel);
    return value;
}

// Rows of distinct colours, so that a pixel written in the wrong place shows.
Framebuffer pattern(int width, int height)
{
    Framebuffer frame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red grows with x and green with y, so a swapped or shifted coordinate changes the
            // colour: pixel (2, 1) is 0xFF503219. The products must stay below 256 to keep to
            // their own channel; the 6 x 5 frames used here reach 200 at most, but a column 7
            // would give 280 and spill over.
            frame.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 40) << 16 |
                             static_cast<std::uint32_t>(y * 50) << 8 | static_cast<std::uint32_t>(x * 7 + y * 11);
        }
    }
    return frame;
}

TEST(SurfaceWriter, WritesEachPackedFormatWithTheColoursItCanHold)
{
    // White shows that each channel reaches its full range, and 0x12C4F8, with three different
    // channels, shows their order and rounding. In RGB565 it becomes 0x12 >> 3 = 2, 0xC4 >> 2 = 49
    // and 0xF8 >> 3 = 31, packed as 0x163F. In ten bits a channel's top two bits are repeated at
    // the bottom: 0xC4 = 196 becomes 784 + 3 = 787.
    const struct {
        const char* what;
        Uint32 format;
        std::uint32_t white;
        std::uint32_t colour; // 0x12C4F8 as the format holds it
    } cases[] = {
        // The padding byte keeps the framebuffer's opaque alpha: rows are copied as they are.
        {"X11 and Wayland at 24 bits", SDL_PIXELFORMAT_RGB888, 0xFFFFFFFF, 0xFF12C4F8},
        {"a 32-bit visual (30-bit screens)", SDL_PIXELFORMAT_ARGB8888, 0xFFFFFFFF, 0xFF12C4F8},
        {"16 bits", SDL_PIXELFORMAT_RGB565, 0xFFFF, (0x12u >> 3) << 11 | (0xC4u >> 2) << 5 | 0xF8u >> 3},
        {"15 bits", SDL_PIXELFORMAT_RGB555, 0x7FFF, (0x12u >> 3) << 10 | (0xC4u >> 3) << 5 | 0xF8u >> 3},
        {"blue first", SDL_PIXELFORMAT_BGR888, 0x00FFFFFF, 0x00F8C412},
        {"8 bits", SDL_PIXELFORMAT_RGB332, 0xFF, (0x12u >> 5) << 5 | (0xC4u >> 5) << 2 | 0xF8u >> 6},
        {"10-bit channels", SDL_PIXELFORMAT_ARGB2101010, 0xFFFFFFFF,
         0xC0000000u | (0x12u << 2 | 0x12u >> 6) << 20 | (0xC4u << 2 | 0xC4u >> 6) << 10 | (0xF8u << 2 | 0xF8u >> 6)},
    };
    for (const auto& c : cases) {
        Framebuffer frame(2, 1);
        frame.at(0, 0) = 0xFFFFFFFF;
        frame.at(1, 0) = 0xFF12C4F8;
        const SurfacePtr target = surface(2, 1, c.format);
        ASSERT_TRUE(target) << c.what << ": " << SDL_GetError();
        ASSERT_TRUE(SurfaceWriter::canWrite(*target->format)) << c.what;
        SurfaceWriter writer;
        writer.write(frame, frame.rect(), 1, *target);
        EXPECT_EQ(pixelAt(*target, 0, 0), c.white) << c.what;
        EXPECT_EQ(pixelAt(*target, 1, 0), c.colour) << c.what;
    }
}

TEST(SurfaceWriter, RefusesFormatsItCannotWrite)
{
    // INDEX8 pixels are palette indices and RGB24 pixels are three separate bytes, so neither is a
    // packed colour value like the formats accepted above.
    for (const Uint32 format : {SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_RGB24}) {
        const SurfacePtr target = surface(4, 4, format);
        ASSERT_TRUE(target) << SDL_GetPixelFormatName(format);
        EXPECT_FALSE(SurfaceWriter::canWrite(*target->format)) << SDL_GetPixelFormatName(format);
    }
}

TEST(SurfaceWriter, EachPixelBecomesABlockAtTheScaleAndOnlyTheAreaChanges)
{
    const Framebuffer frame = pattern(6, 5);
    // Left, top, width and height in the frame's pixels: columns 1 to 3 and rows 2 to 3, which
    // leaves untouched pixels on all four sides of the 6 x 5 frame.
    const TRect area{1, 2, 3, 2};
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565}) {
        for (const int scale : {1, 2, 3}) {
            const std::string what = std::string(SDL_GetPixelFormatName(format)) + " at " + std::to_string(scale);
            const SurfacePtr target = surface(6 * scale, 5 * scale, format);
            // A second surface takes the full frame and serves as the reference for the partial
            // write, so the comparison below needs no conversion of colours to the format.
            const SurfacePtr whole = surface(6 * scale, 5 * scale, format);
            SurfaceWriter writer;
            const std::optional<SDL_Rect> changed = writer.write(frame, area, scale, *target);
            writer.write(frame, frame.rect(), scale, *whole);
            ASSERT_TRUE(changed) << what;
            // The returned rectangle is in the surface's pixels, hence the scaling: at scale 3 the
            // area comes back as 3, 6, 9, 6.
            EXPECT_EQ(changed->x, 1 * scale) << what;
            EXPECT_EQ(changed->y, 2 * scale) << what;
            EXPECT_EQ(changed->w, 3 * scale) << what;
            EXPECT_EQ(changed->h, 2 * scale) << what;
            // pixelAt leaves the upper half zero for a two-byte format, so the fill has to be cut
            // to 16 bits before it can match.
            const std::uint32_t untouched = format == SDL_PIXELFORMAT_RGB565 ? kUntouched & 0xFFFF : kUntouched;
            for (int y = 0; y < 5 * scale; ++y) {
                for (int x = 0; x < 6 * scale; ++x) {
                    // Integer division takes a device pixel back to its logical one: at scale 2,
                    // columns 4 and 5 both belong to logical column 2.
                    const bool inside = area.contains(x / scale, y / scale);
                    // The whole write gives every device pixel its logical pixel's colour.
                    EXPECT_EQ(pixelAt(*whole, x, y), pixelAt(*whole, x / scale * scale, y / scale * scale))
                        << what << " at " << x << "," << y;
                    EXPECT_EQ(pixelAt(*target, x, y), inside ? pixelAt(*whole, x, y) : untouched)
                        << what << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(SurfaceWriter, StaysInsideTheSurfaceAndTheFrame)
{
    const Framebuffer frame = pattern(6, 5);
    const struct {
        const char* what;
        TRect area;
        int scale;
        int surfaceWidth;
        int surfaceHeight;
        // No value means that nothing of the area falls on both frame and surface, and write must
        // then report no change.
        std::optional<TRect> changed; // in the surface's pixels
        // Blocks are scale pixels wide, so left 3 at scale 2 starts the frame at column 6. On a
        // surface 15 wide, 9 columns remain, which hold 4 whole blocks: the change is 8 wide and
        // the odd last column stays untouched.
        int left = 0;                 // where the frame's top-left pixel stands, in blocks
        int top = 0;
    } cases[] = {
        {"left of and above the frame", {-2, -3, 4, 5}, 1, 6, 5, TRect{0, 0, 2, 2}},
        {"past the frame's right and bottom", {4, 3, 5, 5}, 1, 6, 5, TRect{4, 3, 2, 2}},
        {"a surface smaller than the frame", {0, 0, 6, 5}, 1, 4, 3, TRect{0, 0, 4, 3}},
        {"a surface bigger than the frame", {0, 0, 6, 5}, 1, 9, 8, TRect{0, 0, 6, 5}},
        {"whole blocks of a surface smaller than the scaled frame", {0, 0, 6, 5}, 2, 9, 7, TRect{0, 0, 8, 6}},
        {"a surface bigger than the scaled frame", {3, 2, 9, 9}, 2, 15, 13, TRect{6, 4, 6, 6}},
        {"outside everything", {7, 0, 2, 2}, 1, 6, 5, std::nullopt},
        {"empty", {1, 1, 0, 3}, 1, 6, 5, std::nullopt},
        {"placed inside a bigger surface", {0, 0, 6, 5}, 1, 9, 8, TRect{2, 1, 6, 5}, 2, 1},
        {"placed, cut at the surface's right and bottom", {0, 0, 6, 5}, 2, 15, 13, TRect{6, 4, 8, 8}, 3, 2},
        {"placed left of and above the surface", {0, 0, 6, 5}, 1, 6, 5, TRect{0, 0, 4, 4}, -2, -1},
        {"placed, the area past the surface", {3, 0, 2, 2}, 1, 6, 5, std::nullopt, 4, 0},
    };
    for (const auto& c : cases) {
        // RGB888 holds the framebuffer's values unchanged, so pixels can be compared with
        // frame.at() directly.
        const SurfacePtr target = surface(c.surfaceWidth, c.surfaceHeight, SDL_PIXELFORMAT_RGB888);
        SurfaceWriter writer;
        const std::optional<SDL_Rect> changed = writer.write(frame, c.area, c.scale, *target, c.left, c.top);
        // This must be fatal: the comparison below dereferences c.changed as soon as write has
        // returned a rectangle.
        ASSERT_EQ(changed.has_value(), c.changed.has_value()) << c.what;
        if (changed) {
            EXPECT_EQ((TRect{changed->x, changed->y, changed->w, changed->h}), *c.changed) << c.what;
        }
        for (int y = 0; y < c.surfaceHeight; ++y) {
            for (int x = 0; x < c.surfaceWidth; ++x) {
                const bool inside = c.changed && c.changed->contains(x, y);
                // The placement is undone here: column 6 at scale 2 with left 3 is 6 / 2 - 3 = 0,
                // the frame's first column. The frame is read only inside the expected rectangle,
                // which keeps the coordinates within its bounds.
                EXPECT_EQ(pixelAt(*target, x, y),
                          inside ? frame.at(x / c.scale - c.left, y / c.scale - c.top) : kUntouched)
                    << c.what << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
