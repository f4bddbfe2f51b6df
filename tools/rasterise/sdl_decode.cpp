/*
 * Turns encoded picture bytes into tightly packed 32-bit ARGB pixels. Both entry points wrap the
 * bytes in a read-only SDL stream, let SDL_image build a surface from it and hand that surface to
 * one shared conversion. A null surface is passed on unchecked, because the conversion is where a
 * failed load becomes an exception.
 */
#include "rasterise/sdl_decode.h"

#include "platform/base/platform_error.h"

#include <SDL_image.h>

#include <memory>
#include <string>

namespace rasterise {
namespace {

using platform::Image;
using platform::PlatformError;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The stream reads the caller's bytes without copying them, so they must outlive it, and the
// caller must see that it is closed. SDL refuses a size of zero, so empty input throws here.
SDL_RWops* openBytes(std::span<const unsigned char> bytes)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        throw PlatformError(std::string("cannot read embedded picture: ") + SDL_GetError());
    }
    return rw;
}

Image toImage(SurfacePtr surface, const char* what)
{
    if (!surface) {
        throw PlatformError(std::string("cannot decode ") + what + ": " + IMG_GetError());
    }
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        throw PlatformError(std::string("cannot convert ") + what + ": " + SDL_GetError());
    }
    Image image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    SDL_LockSurface(argb.get());
    for (int y = 0; y < image.height; ++y) {
        // The pitch counts bytes and may include padding, while the image has none. With width 3
        // and pitch 16, row 2 starts at byte 32 and lands at pixel 6.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + image.width, image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width);
    }
    SDL_UnlockSurface(argb.get());
    return image;
}

} // namespace

Image decodeImage(std::span<const unsigned char> bytes)
{
    // The 1 makes SDL_image close the stream, whether or not it decodes.
    return toImage(SurfacePtr(IMG_Load_RW(openBytes(bytes), 1)), "picture");
}

Image renderDrawing(std::span<const unsigned char> svg, int width, int height)
{
    // Unlike IMG_Load_RW, the SVG loader leaves the source open.
    SDL_RWops* source = openBytes(svg);
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, height));
    // Closed before toImage can throw, so a failed drawing does not leave the stream open.
    SDL_RWclose(source);
    return toImage(std::move(surface), "drawing");
}

} // namespace rasterise
