#include "rasterise/source_writer.h"

#include "platform/base/platform_error.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rasterise {
namespace {

using platform::rasterised::Glyph;
using platform::rasterised::Kerning;

const char* faceName(platform::FontFace face)
{
    return face == platform::FontFace::Classic ? "FontFace::Classic" : "FontFace::Scalable";
}

const char* weightName(platform::FontWeight weight)
{
    return weight == platform::FontWeight::Bold ? "FontWeight::Bold" : "FontWeight::Plain";
}

template <typename Values, typename Format>
void writeArray(std::ostream& out, const char* type, const std::string& name, const Values& values, Format format)
{
    out << "const std::array<" << type << ", " << values.size() << "> " << name << "{{";
    std::size_t column = 0;
    for (const auto& value : values) {
        out << (column++ % 12 == 0 ? "\n    " : " ");
        format(out, value);
        out << ',';
    }
    out << "\n}};\n\n";
}

void hex(std::ostream& out, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    out << text;
}

} // namespace

void writeSource(const std::string& path, const std::vector<NamedImage>& pictures, const std::vector<FontTable>& fonts)
{
    std::ostringstream out;
    out << "// Generated at build time by brivona-rasterise from the game's pictures and fonts. Do not edit.\n"
           "#include \"platform/paint/rasterised.h\"\n\n#include <array>\n#include <cstdint>\n\n"
           "namespace platform::rasterised {\nnamespace {\n\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        out << "// " << pictures[i].name << '\n';
        writeArray(out, "std::uint32_t", "picture" + std::to_string(i), pictures[i].image.pixels,
                   [](std::ostream& o, std::uint32_t v) {
                       hex(o, v);
                       o << 'u';
                   });
    }
    out << "const std::array<Picture, " << pictures.size() << "> kPictures{{\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const platform::Image& image = pictures[i].image;
        out << "    {\"" << pictures[i].name << "\", " << image.width << ", " << image.height << ", picture" << i
            << ".data()},\n";
    }
    out << "}};\n\n";

    for (std::size_t f = 0; f < fonts.size(); ++f) {
        const platform::rasterised::Font font = fonts[f].view();
        const std::string prefix = "font" + std::to_string(f);
        for (int code = 0; code < 256; ++code) {
            if (!fonts[f].coverage(code).empty()) {
                writeArray(out, "std::uint8_t", prefix + "glyph" + std::to_string(code), fonts[f].coverage(code),
                           [](std::ostream& o, std::uint8_t v) { hex(o, v); });
            }
        }
        out << "const std::array<Glyph, 256> " << prefix << "glyphs{{\n";
        for (int code = 0; code < 256; ++code) {
            const Glyph& g = font.glyphs[static_cast<std::size_t>(code)];
            if (!g.provided) {
                out << "    {},\n";
                continue;
            }
            out << "    {true, " << g.advance << ", " << g.left << ", " << g.right << ", " << g.width << ", "
                << g.height << ", " << g.origin << ", "
                << (fonts[f].coverage(code).empty() ? std::string("nullptr")
                                                    : prefix + "glyph" + std::to_string(code) + ".data()")
                << "}, // " << code << '\n';
        }
        out << "}};\n\n";
        writeArray(out, "Kerning", prefix + "kerning", font.kerning, [](std::ostream& o, const Kerning& k) {
            o << '{';
            hex(o, k.pair);
            o << ", " << k.first << ", " << k.second << '}';
        });
        writeArray(out, "std::uint16_t", prefix + "unshaped", font.unshaped,
                   [](std::ostream& o, std::uint16_t pair) { hex(o, pair); });
    }
    out << "const std::array<Font, " << fonts.size() << "> kFonts{{\n";
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        const platform::rasterised::Font font = fonts[f].view();
        const std::string prefix = "font" + std::to_string(f);
        out << "    {" << faceName(font.face) << ", " << font.pixelHeight << ", " << weightName(font.weight) << ", "
            << font.lineHeight << ", " << prefix << "glyphs, " << prefix << "kerning, " << prefix << "unshaped},\n";
    }
    out << "}};\n\n} // namespace\n\n"
           "std::span<const Picture> pictures()\n{\n    return kPictures;\n}\n\n"
           "std::span<const Font> fonts()\n{\n    return kFonts;\n}\n\n} // namespace platform::rasterised\n";

    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary);
        file << out.str();
        if (!file.flush()) {
            throw platform::PlatformError("cannot write " + temporary);
        }
    }
    std::filesystem::rename(temporary, path);
}

} // namespace rasterise
