#pragma once
// The source files of the pictures and fonts, compiled in byte for byte: for the tests that decode
// and rasterise them with SDL_image and SDL_ttf to check what the build made of them. The game
// itself carries only the build's rasterised result (rasterised.h).

#include <span>
#include <string_view>

namespace platform {

// The bytes of one embedded file, by its file name ("BomAzul.xpm"). Throws std::out_of_range
// for a name that was not embedded: that is a build mistake, not a run-time condition.
std::span<const unsigned char> embeddedAsset(std::string_view name);

} // namespace platform
