/*
 * Opens one of two embedded fonts through SDL_ttf and uses it to measure and rasterise
 * Windows-1252 text, converted to UTF-8 on the way. The constructor starts the library when needed
 * and throws if the font does not open, so measure and render can rely on an open handle. render
 * yields coverage only, leaving the colour to whoever draws the mask.
 */
#include "platform/font.h"

#include "platform/cp1252.h"
#include "platform/embedded_assets.h"
#include "platform/platform_error.h"

#include <SDL_ttf.h>

#include <string>

namespace platform {
namespace {

void ensureTtfInitialised()
{
    // The initialiser of a static local runs once. If it throws, the static stays uninitialised
    // and the next Font tries again.
    static const bool initialised = [] {
        if (TTF_Init() != 0) {
            throw PlatformError(std::string("cannot start the font renderer: ") + TTF_GetError());
        }
        return true;
    }();
    (void)initialised;
}

} // namespace

struct Font::Handle {
    TTF_Font* font = nullptr;
};

Font::Font(FontFace face, int pixelHeight, FontWeight weight) : handle_(std::make_unique<Handle>())
{
    ensureTtfInitialised();
    const bool classic = face == FontFace::Classic;
    const auto bytes = embeddedAsset(classic ? "ClassicSans.ttf" : "ScalableSans.ttf");
    // SDL reads these bytes in place, without a copy, so they must stay in memory as long as the
    // font is open.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // For a bitmap font SDL_ttf takes the size as the index of a strike. For a scalable one, at its
    // 72 dpi one point is one pixel, so the size asked for is the character height.
    const int size = classic ? 0 : pixelHeight;
    // The argument 1 hands rw over to SDL_ttf, which closes it with the font or when opening
    // fails.
    handle_->font = rw != nullptr ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (handle_->font == nullptr) {
        throw PlatformError(std::string("cannot open the embedded font: ") + TTF_GetError());
    }
    TTF_SetFontStyle(handle_->font, weight == FontWeight::Bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
}

Font::~Font()
{
    if (handle_ && handle_->font != nullptr) {
        TTF_CloseFont(handle_->font);
    }
}

TextSize Font::measure(std::string_view cp1252) const
{
    // The height comes from the font and not from the text, so an empty caption measures 0 wide
    // but still one line high.
    TextSize size{0, TTF_FontHeight(handle_->font)};
    if (!cp1252.empty()) {
        TTF_SizeUTF8(handle_->font, cp1252ToUtf8(cp1252).c_str(), &size.width, nullptr);
    }
    return size;
}

GlyphMask Font::render(std::string_view cp1252) const
{
    GlyphMask mask;
    // SDL_ttf reports text of zero width as an error, which would throw below.
    if (cp1252.empty()) {
        return mask;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(handle_->font, cp1252ToUtf8(cp1252).c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        throw PlatformError(std::string("cannot draw text: ") + TTF_GetError());
    }
    mask.width = surface->w;
    mask.height = surface->h;
    mask.coverage.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
    SDL_LockSurface(surface);
    for (int y = 0; y < mask.height; ++y) {
        // Rows lie pitch bytes apart, which may be more than width * 4, so the row's start is
        // counted in bytes.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(surface->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < mask.width; ++x) {
            // Blended text has its coverage in the alpha byte: 0x80FFFFFF gives 128. The white
            // colour is dropped.
            mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) +
                          static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

} // namespace platform
