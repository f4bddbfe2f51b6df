#pragma once
// The check that a glyph table draws what SDL_ttf draws: every character it provides alone and
// every pair of them it does not list as joined, laid out from the table (text_layout.h) and
// compared with SDL_ttf's drawing and measure of the same text.

#include "platform/paint/rasterised.h"
#include "rasterise/ttf_font.h"

#include <string_view>

namespace rasterise {

// Throws PlatformError naming `fontName` and the SDL_ttf release, with how many characters and
// pairs differ and the first of each, when anything does: the table does not follow how this
// release lays text out, and a game built from it would refuse or misdraw its captions.
void checkDrawsLikeSdlTtf(const platform::rasterised::Font& table, const TtfFont& reference, std::string_view fontName);

} // namespace rasterise
