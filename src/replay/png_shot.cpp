#include "replay/png_shot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace replay {

std::string writePng(const platform::Framebuffer& frame, const std::string& file)
{
    // SDL wants writable pixels; it gets a copy, never a pointer into the game's framebuffer.
    const auto count = static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height());
    std::vector<std::uint32_t> pixels(frame.data(), frame.data() + count);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), frame.width(), frame.height(), 32, frame.pitchBytes(),
                                           SDL_PIXELFORMAT_ARGB8888),
        &SDL_FreeSurface);
    if (!surface) {
        return std::string("cannot make a surface: ") + SDL_GetError();
    }
    SDL_ClearError();
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        const std::string reason = SDL_GetError();
        return reason.empty() ? "the PNG could not be written" : reason;
    }
    return {};
}

} // namespace replay
