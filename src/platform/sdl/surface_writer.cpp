/*
 * Turns rows of 32-bit framebuffer pixels into blocks of scale x scale pixels in a surface's own
 * format. write() first lets prepare() derive the colour tables and the choice of path from the
 * format, then clips the area, and then fills one logical row at a time by plain copy, by doubling
 * or by conversion. The prepared state stays in the object between calls, so repeated writes to
 * one format pay for the tables once. The row writers do no bounds checks and depend on write()'s
 * clipping.
 */
#include "platform/sdl/surface_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::sdl {
namespace {

// An 8-bit colour channel at the mask's place and width.
std::array<std::uint32_t, 256> channelTable(std::uint32_t mask)
{
    std::array<std::uint32_t, 256> table{};
    // A channel the format lacks adds nothing; countr_zero(0) is 32, and shifting a 32-bit value
    // that far is undefined.
    if (mask == 0) {
        return table;
    }
    // For the mask 0xF800 the shift is 11 and the width 5, so 255 becomes 31 << 11 = 0xF800. The
    // cap of 16 keeps the right shift by 16 - bits below from going negative.
    const int shift = std::countr_zero(mask);
    const int bits = std::min(16, std::popcount(mask));
    // With a 10-bit mask 255 gives 1020 | 3 = 1023, the full value, and 128 gives 512 | 2 = 514.
    for (std::uint32_t c = 0; c < 256; ++c) {
        // Narrower: the top bits. Wider (10-bit screens): the bits repeated, so 255 stays white.
        const std::uint32_t value = bits <= 8 ? c >> (8 - bits) : (c << (bits - 8)) | (c >> (16 - bits));
        table[c] = (value << shift) & mask;
    }
    return table;
}

// Converted pixels of one logical row, each `scale` times, as Pixel (1, 2 or 4 bytes).
template <typename Pixel, typename Convert>
void writeConverted(const std::uint32_t* from, int count, int scale, std::uint8_t* to, const Convert& convert)
{
    Pixel* out = reinterpret_cast<Pixel*>(to);
    if (scale == 1) {
        for (int i = 0; i < count; ++i) {
            out[i] = static_cast<Pixel>(convert(from[i]));
        }
        return;
    }
    // fill_n returns the end of the block it wrote, which is where the next pixel's block starts;
    // each source pixel is converted once whatever the scale.
    for (int i = 0; i < count; ++i) {
        out = std::fill_n(out, scale, static_cast<Pixel>(convert(from[i])));
    }
}

} // namespace

// Three-byte formats are refused because the row writers store whole 1, 2 or 4 byte integers, and
// a zero colour mask because that channel would be lost.
bool SurfaceWriter::canWrite(const SDL_PixelFormat& format)
{
    if (SDL_ISPIXELFORMAT_INDEXED(format.format) || SDL_ISPIXELFORMAT_FOURCC(format.format)) {
        return false;
    }
    const int bytes = format.BytesPerPixel;
    return (bytes == 1 || bytes == 2 || bytes == 4) && format.Rmask != 0 && format.Gmask != 0 && format.Bmask != 0;
}

void SurfaceWriter::prepare(const SDL_PixelFormat& format)
{
    // The format code stands for the masks, so an equal code means the tables still hold.
    // SDL_PIXELFORMAT_UNKNOWN names no particular layout, so for it they are rebuilt each time.
    if (preparedFor_ == format.format && format.format != SDL_PIXELFORMAT_UNKNOWN) {
        return;
    }
    preparedFor_ = format.format;
    bytesPerPixel_ = format.BytesPerPixel;
    // Plain copying needs red, green and blue exactly where the framebuffer has them, and alpha in
    // the top byte or absent. Copied rows carry the source's top byte along, whereas convert()
    // puts alpha_ there.
    direct_ = bytesPerPixel_ == 4 && format.Rmask == 0x00FF0000u && format.Gmask == 0x0000FF00u &&
              format.Bmask == 0x000000FFu && (format.Amask == 0 || format.Amask == 0xFF000000u);
    red_ = channelTable(format.Rmask);
    green_ = channelTable(format.Gmask);
    blue_ = channelTable(format.Bmask);
    alpha_ = format.Amask; // opaque
}

void SurfaceWriter::writeRowDirect(const std::uint32_t* from, int count, int scale, std::uint8_t* to) const
{
    if (scale == 1) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * 4);
        return;
    }
    auto* out = reinterpret_cast<std::uint32_t*>(to);
    for (int i = 0; i < count; ++i) {
        std::fill_n(out, scale, from[i]);
        out += scale;
    }
}

void SurfaceWriter::writeRowsDoubled(const std::uint32_t* from, int count, std::uint8_t* to, std::size_t pitch)
{
    // The usual 200 %: a pixel and its double as one 64-bit store into both rows at once, which
    // compilers vectorise; a second pass over the first row would read it all back.
    std::uint8_t* below = to + pitch;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t pixel = from[i];
        // Both halves are equal, so byte order does not matter: 0x00112233 becomes
        // 0x0011223300112233. The memcpy stores work even where a row is aligned to 4 bytes only.
        const std::uint64_t doubled = pixel | (pixel << 32U);
        std::memcpy(to + static_cast<std::size_t>(i) * 8, &doubled, sizeof doubled);
        std::memcpy(below + static_cast<std::size_t>(i) * 8, &doubled, sizeof doubled);
    }
}

void SurfaceWriter::writeRowConverted(const std::uint32_t* from, int count, int scale, std::uint8_t* to) const
{
    const auto convert = [this](std::uint32_t argb) { return this->convert(argb); };
    switch (bytesPerPixel_) {
    case 1:
        writeConverted<std::uint8_t>(from, count, scale, to, convert);
        break;
    case 2:
        writeConverted<std::uint16_t>(from, count, scale, to, convert);
        break;
    // Four bytes per pixel, the one size left among those canWrite() accepts.
    default:
        writeConverted<std::uint32_t>(from, count, scale, to, convert);
        break;
    }
}

int SurfaceWriter::wholeScale(const SDL_Surface& target, const Framebuffer& frame)
{
    // The tighter side decides: a 1300 x 900 surface and a 640 x 480 frame give min(2, 1) = 1. A
    // surface smaller than the frame would give 0, so 1 is the floor and write() clips the rest.
    // The frame's sides must not be zero.
    return std::max(1, std::min(target.w / frame.width(), target.h / frame.height()));
}

void SurfaceWriter::writeAreas(const Framebuffer& frame, const std::vector<TRect>& areas, int scale,
                               SDL_Surface& target, std::vector<SDL_Rect>& changed, int left, int top)
{
    for (const TRect& area : areas) {
        if (const std::optional<SDL_Rect> rect = write(frame, area, scale, target, left, top)) {
            changed.push_back(*rect);
        }
    }
}

std::optional<SDL_Rect> SurfaceWriter::write(const Framebuffer& frame, TRect area, int scale, SDL_Surface& target,
                                             int left, int top)
{
    // Has to come first, as bytesPerPixel_ and direct_ below are set here and the target's format
    // may differ from the last call's.
    prepare(*target.format);
    // Only whole logical pixels that the surface holds: SDL's X11 driver updates the wrong pixels
    // for a rectangle that starts left of or above the window.
    const TRect shown = frame.rect().intersected({-left, -top, target.w / scale, target.h / scale});
    // With left 10, scale 2 and a surface 1280 wide, shown starts at -10 and is 640 wide, so a
    // 640-wide frame keeps columns 0 to 629, which land on blocks 10 to 639.
    const TRect clipped = area.intersected(shown);
    if (clipped.Width <= 0 || clipped.Height <= 0) {
        return std::nullopt;
    }
    const auto pitch = static_cast<std::size_t>(target.pitch);
    const auto rowBytes = static_cast<std::size_t>(clipped.Width) * static_cast<std::size_t>(scale) *
                          static_cast<std::size_t>(bytesPerPixel_);
    auto* pixels = static_cast<std::uint8_t*>(target.pixels);
    for (int y = clipped.Top; y < clipped.Top + clipped.Height; ++y) {
        const std::uint32_t* from = frame.data() +
                                    static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width()) +
                                    static_cast<std::size_t>(clipped.Left);
        // The clipping keeps y + top and clipped.Left + left from being negative, which the casts
        // to size_t would turn into huge offsets. Row 5 with top 3 at scale 2 starts at surface
        // row 16.
        std::uint8_t* to = pixels + static_cast<std::size_t>(y + top) * static_cast<std::size_t>(scale) * pitch +
                           static_cast<std::size_t>(clipped.Left + left) * static_cast<std::size_t>(scale) *
                               static_cast<std::size_t>(bytesPerPixel_);
        // This path fills both surface rows itself, so it skips the copying below.
        if (direct_ && scale == 2) {
            writeRowsDoubled(from, clipped.Width, to, pitch);
            continue;
        }
        if (direct_) {
            writeRowDirect(from, clipped.Width, scale, to);
        } else {
            writeRowConverted(from, clipped.Width, scale, to);
        }
        // The first surface row is finished, so the other scale - 1 rows of the block repeat it.
        // Only rowBytes are copied, which leaves pixels beside the area untouched.
        for (int copy = 1; copy < scale; ++copy) {
            std::memcpy(to + static_cast<std::size_t>(copy) * pitch, to, rowBytes);
        }
    }
    return SDL_Rect{(clipped.Left + left) * scale, (clipped.Top + top) * scale, clipped.Width * scale,
                    clipped.Height * scale};
}

} // namespace platform::sdl
