// brivona-rasterise: run by the build. Decodes the game's pictures with SDL_image, rasterises
// its fonts' glyphs with SDL_ttf, checks the glyph tables against SDL_ttf's own drawing of every
// pair of characters, and writes all of it as one C++ source, so that the game itself links
// neither library.
//
//   brivona-rasterise OUTPUT.cpp [--picture NAME FILE] [--drawing NAME FILE WIDTH HEIGHT]
//                     [--font classic|scalable PIXELS plain|bold FILE] ...

#include "platform/base/platform_error.h"
#include "rasterise/font_tables.h"
#include "rasterise/sdl_decode.h"
#include "rasterise/source_writer.h"
#include "rasterise/ttf_release.h"
#include "rasterise/ttf_session.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::PlatformError;

// An empty file gives an empty vector, not an error.
std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw PlatformError("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Accepts text only when std::stoi used all of it and the value is above zero: for "12px" it
// returns 12 but used is 2 of 4 characters, so this throws.
int number(const std::string& text)
{
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::logic_error&) {
        // Covers text without digits and values beyond int. The value stays 0 here, so the test
        // below also turns away empty text, where used equals the size.
        used = 0;
    }
    if (used != text.size() || value <= 0) {
        throw PlatformError("not a positive number: " + text);
    }
    return value;
}

int run(const std::vector<std::string>& args)
{
    if (args.empty()) {
        throw PlatformError("usage: brivona-rasterise OUTPUT.cpp [--picture NAME FILE] "
                            "[--drawing NAME FILE WIDTH HEIGHT] [--font classic|scalable PIXELS plain|bold FILE]");
    }
    // Declared first so that it is destroyed last: SDL_ttf stops only after the fonts below have
    // gone.
    const rasterise::TtfSession ttf;
    std::vector<rasterise::NamedImage> pictures;
    std::vector<rasterise::FontTable> fonts;
    // Keeps each font file's bytes until the run ends. When this vector grows, the inner vectors
    // are moved and their buffers stay put, so a span given to an earlier FontTable stays valid.
    std::vector<std::vector<unsigned char>> fontFiles;
    // args[0] is the output path, so options start at 1. A path alone still writes a source, with
    // empty tables.
    std::size_t i = 1;
    // Returns the next count arguments and moves i past them. Call it right after i has stepped
    // over the option, since args[i - 1] names that option in the error. With 4 args and --picture
    // at index 1, i is 2, 2 + 2 does not exceed 4, and i ends at 4.
    const auto take = [&](std::size_t count) {
        if (i + count > args.size()) {
            throw PlatformError(args[i - 1] + " needs " + std::to_string(count) + " values");
        }
        const std::size_t first = i;
        i += count;
        return std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(first),
                                        args.begin() + static_cast<std::ptrdiff_t>(i));
    };
    while (i < args.size()) {
        const std::string& option = args[i++];
        if (option == "--picture") {
            const auto v = take(2);
            // The decoder sees only bytes, so the path is added to its error here.
            try {
                pictures.push_back({v[0], rasterise::decodeImage(readFile(v[1]))});
            } catch (const PlatformError& error) {
                throw PlatformError(v[1] + ": " + error.what());
            }
        } else if (option == "--drawing") {
            const auto v = take(4);
            try {
                pictures.push_back({v[0], rasterise::renderDrawing(readFile(v[1]), number(v[2]), number(v[3]))});
            } catch (const PlatformError& error) {
                throw PlatformError(v[1] + ": " + error.what());
            }
        } else if (option == "--font") {
            const auto v = take(4);
            // Both words are checked first because the choices below would take an unknown face as
            // Scalable and an unknown weight as Plain.
            if ((v[0] != "classic" && v[0] != "scalable") || (v[2] != "plain" && v[2] != "bold")) {
                throw PlatformError("--font takes classic|scalable PIXELS plain|bold FILE");
            }
            const auto face = v[0] == "classic" ? platform::FontFace::Classic : platform::FontFace::Scalable;
            const auto weight = v[2] == "bold" ? platform::FontWeight::Bold : platform::FontWeight::Plain;
            fontFiles.push_back(readFile(v[3]));
            try {
                fonts.emplace_back(fontFiles.back(), face, number(v[1]), weight);
            } catch (const PlatformError& error) {
                throw PlatformError(v[3] + ": " + error.what());
            }
            const platform::rasterised::Font font = fonts.back().view();
            int glyphs = 0;
            for (const auto& glyph : font.glyphs) {
                glyphs += glyph.provided ? 1 : 0;
            }
            std::printf("brivona-rasterise: %s %s %s (SDL_ttf %s): %d characters, %zu kerned pairs, %zu pairs "
                        "not drawable\n",
                        v[0].c_str(), v[1].c_str(), v[2].c_str(), rasterise::ttfRelease().c_str(), glyphs,
                        font.kerning.size(), font.unshaped.size());
        } else {
            throw PlatformError("unknown option " + option);
        }
    }
    // Reached only when every option has succeeded, so a bad picture or font leaves an earlier
    // output as it was.
    rasterise::writeSource(args[0], pictures, fonts);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        // Exit status 1 makes the build step fail.
        std::fprintf(stderr, "brivona-rasterise: %s\n", error.what());
        return 1;
    }
}
