#pragma once
// Copies areas of the framebuffer into a window's surface, each pixel as a scale x scale block
// (nearest neighbour, never blended), in whatever packed RGB format the window system gave it.
// The usual 32-bit formats with 8-bit channels take the framebuffer's rows as they are; narrower
// channels keep a colour's top bits (as SDL's own blits do), wider ones repeat its bits.
// Indexed (palette) formats are not written.

#include "platform/paint/framebuffer.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::sdl {

class SurfaceWriter {
public:
    [[nodiscard]] static bool canWrite(const SDL_PixelFormat& format);

    // Writes `area` (in the framebuffer's pixels) at `scale`, clipped to what the surface holds.
    // The frame's top-left pixel stands at (left, top) in the surface's blocks of scale x scale:
    // (0, 0) for a window's own frame, elsewhere for a frame shown over another (the web's box).
    // Returns the surface's rectangle that changed, none when the area misses the surface. The
    // surface's format must be one canWrite() accepts; it is locked by the caller when it must be.
    std::optional<SDL_Rect> write(const Framebuffer& frame, TRect area, int scale, SDL_Surface& target, int left = 0,
                                  int top = 0);
    // write() for each of `areas`, the surface's rectangles that changed appended to `changed`.
    void writeAreas(const Framebuffer& frame, const std::vector<TRect>& areas, int scale, SDL_Surface& target,
                    std::vector<SDL_Rect>& changed, int left = 0, int top = 0);
    // The largest whole scale at which the surface holds the whole frame (at least 1).
    [[nodiscard]] static int wholeScale(const SDL_Surface& target, const Framebuffer& frame);

private:
    void prepare(const SDL_PixelFormat& format);
    [[nodiscard]] std::uint32_t convert(std::uint32_t argb) const
    {
        return red_[(argb >> 16) & 0xFF] | green_[(argb >> 8) & 0xFF] | blue_[argb & 0xFF] | alpha_;
    }
    void writeRowDirect(const std::uint32_t* from, int count, int scale, std::uint8_t* to) const;
    static void writeRowsDoubled(const std::uint32_t* from, int count, std::uint8_t* to, std::size_t pitch);
    void writeRowConverted(const std::uint32_t* from, int count, int scale, std::uint8_t* to) const;

    std::uint32_t preparedFor_ = SDL_PIXELFORMAT_UNKNOWN;
    bool direct_ = false; // the framebuffer's own layout: rows are copied
    int bytesPerPixel_ = 0;
    std::array<std::uint32_t, 256> red_{};
    std::array<std::uint32_t, 256> green_{};
    std::array<std::uint32_t, 256> blue_{};
    std::uint32_t alpha_ = 0;
};

} // namespace platform::sdl
