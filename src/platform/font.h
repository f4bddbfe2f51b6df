#pragma once
// Text in the game's fonts: measuring and rasterising Windows-1252 captions (through SDL_ttf).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// Text coverage, 0 (none) to 255 (full), row by row.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    [[nodiscard]] std::uint8_t at(int x, int y) const
    {
        return coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

struct TextSize {
    int width = 0;
    int height = 0;
};

// The classic face is a bitmap font with one strike: characters about 12 pixels high in 13-pixel
// lines. The scalable face serves every other size.
enum class FontFace { Classic, Scalable };
enum class FontWeight { Plain, Bold };

class Font {
public:
    // `pixelHeight` is the character height; the classic face has only its one size.
    Font(FontFace face, int pixelHeight, FontWeight weight = FontWeight::Plain);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width of the text and the font's line height, as a label sizes itself.
    [[nodiscard]] TextSize measure(std::string_view cp1252) const;
    [[nodiscard]] GlyphMask render(std::string_view cp1252) const;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

} // namespace platform
