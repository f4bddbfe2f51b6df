/*
 * Owns one SDL_ttf font handle from opening to closing and answers questions about it. Whole texts
 * arrive in cp1252 and are converted to UTF-8 for SDL_ttf, while single glyphs are asked for by
 * Unicode code point. The style is set once at opening, so later measuring and drawing share it.
 */
#include "rasterise/ttf_font.h"

#include "platform/base/cp1252.h"
#include "platform/base/platform_error.h"

#include <SDL_ttf.h>

#include <string>

namespace rasterise {

using platform::PlatformError;

TtfFont::TtfFont(std::span<const unsigned char> bytes, platform::FontFace face, int pixelHeight,
                 platform::FontWeight weight)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The classic face ignores pixelHeight and opens strike 0.
    const int size = face == platform::FontFace::Classic ? 0 : pixelHeight;
    // The 1 gives the stream to SDL_ttf, which closes it with the font or when opening fails. A
    // null stream takes the same error path below, since TTF_GetError reports SDL's last error.
    font_ = rw != nullptr ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (font_ == nullptr) {
        throw PlatformError(std::string("cannot open the font: ") + TTF_GetError());
    }
    TTF_SetFontStyle(font_, weight == platform::FontWeight::Bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
}

TtfFont::~TtfFont()
{
    // Must run while SDL_ttf is still started, so the session has to outlive the font.
    TTF_CloseFont(font_);
}

int TtfFont::lineHeight() const
{
    return TTF_FontHeight(font_);
}

bool TtfFont::provides(std::uint32_t codePoint) const
{
    return TTF_GlyphIsProvided32(font_, codePoint) != 0;
}

GlyphBox TtfFont::box(std::uint32_t codePoint) const
{
    GlyphBox box;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font_, codePoint, &box.minX, &box.maxX, &minY, &maxY, &advance) != 0) {
        throw PlatformError(std::string("cannot measure a glyph: ") + TTF_GetError());
    }
    return box;
}

platform::TextSize TtfFont::measure(std::string_view cp1252) const
{
    // Empty text keeps this width of 0 but still has the full line height.
    platform::TextSize size{0, TTF_FontHeight(font_)};
    if (!cp1252.empty()) {
        TTF_SizeUTF8(font_, platform::cp1252ToUtf8(cp1252).c_str(), &size.width, nullptr);
    }
    return size;
}

platform::GlyphMask TtfFont::render(std::string_view cp1252) const
{
    platform::GlyphMask mask;
    // SDL_ttf reports text of zero width as an error, so empty text returns a 0 by 0 mask instead.
    if (cp1252.empty()) {
        return mask;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font_, platform::cp1252ToUtf8(cp1252).c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        throw PlatformError(std::string("cannot draw text: ") + TTF_GetError());
    }
    mask.width = surface->w;
    mask.height = surface->h;
    mask.coverage.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
    SDL_LockSurface(surface);
    for (int y = 0; y < mask.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(surface->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < mask.width; ++x) {
            // Blended drawing puts the coverage in the alpha byte, and the opaque white leaves it
            // unscaled: 0x80FFFFFF gives 128.
            mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) +
                          static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

} // namespace rasterise
