#pragma once
// The SDL_ttf release the build links, and what of its text layout changed between releases
// that the glyph tables must follow.

#include <string>

namespace rasterise {

// "2.24.0": for messages.
std::string ttfRelease();

// Whether SDL_ttf's layout widens every pen advance of a bold font by its overhang, the columns
// its emboldening adds on the right of each glyph. It does from 2.22 on (its HarfBuzz layout
// then spaces bold bitmap glyphs as its own metrics do); before, bold glyphs kept HarfBuzz's
// advances and their overhangs overlapped the next glyph.
bool boldWidensPenAdvances();

} // namespace rasterise
