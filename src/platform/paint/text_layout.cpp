/*
 * Turns a text into a coverage mask in two passes. place walks the characters once to fix the pen
 * columns, the extent and the height, then drawGlyphs ORs the glyph bitmaps into a mask of exactly
 * that size. The placement is indexed by character position, so both passes need the same font and
 * text. layoutWidth stops after the first pass, while layoutTextReusing runs it on the old text
 * too, to find the left columns it can copy. undrawableAt is the check to make beforehand, as the
 * layout functions don't repeat it.
 */
#include "platform/paint/text_layout.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The first character takes the high byte, so 'A' (0x41) and 'V' (0x56) give 0x4156 and keys sort
// by first character, then second. The font's kerning and unshaped tables must be in that order
// for the binary searches to work.
std::uint16_t pairOf(std::uint8_t first, std::uint8_t second)
{
    return static_cast<std::uint16_t>(first << 8 | second);
}

rasterised::Kerning kerningOf(const rasterised::Font& font, char first, char second)
{
    const std::uint16_t pair = pairOf(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second));
    const auto found = std::lower_bound(font.kerning.begin(), font.kerning.end(), pair,
                                        [](const rasterised::Kerning& k, std::uint16_t p) { return k.pair < p; });
    return found != font.kerning.end() && found->pair == pair ? *found : rasterised::Kerning{};
}

const rasterised::Glyph& glyphOf(const rasterised::Font& font, char c)
{
    // Where char is signed, a byte from 0x80 up would give a negative index without the cast.
    return font.glyphs[static_cast<std::uint8_t>(c)];
}

// Pixel columns of each glyph's pen, and the text's extent from its leftmost ink (minX, at most
// 0) to the furthest of ink and pen (maxX).
struct Placement {
    std::vector<int> pens;
    int minX = 0;
    int maxX = 0;
    int height = 0;
};

Placement place(const rasterised::Font& font, std::string_view text)
{
    Placement placement;
    placement.pens.reserve(text.size());
    placement.height = font.lineHeight;
    std::int64_t pen = 0;       // 1/64 pixel
    rasterised::Kerning before; // of the pair this character ends
    for (std::size_t i = 0; i < text.size(); ++i) {
        const rasterised::Glyph& glyph = glyphOf(font, text[i]);
        // The shift rounds down for negative pens too: 100 gives column 1 and -1 gives column -1,
        // where a division would give 0. The fraction stays in pen, so rounding errors don't add
        // up along the text.
        const int column = static_cast<int>(pen >> 6);
        placement.pens.push_back(column);
        placement.minX = std::min(placement.minX, column + glyph.left);
        placement.maxX = std::max(placement.maxX, column + glyph.right);
        placement.height = std::max(placement.height, static_cast<int>(glyph.height));
        pen += glyph.advance;
        // The second part of a pair's kerning is added only after its second character's advance,
        // so it moves what follows the pair, not that character itself.
        pen += before.second;
        // Each pair looked up once, for both of its characters.
        const rasterised::Kerning after =
            i + 1 < text.size() ? kerningOf(font, text[i], text[i + 1]) : rasterised::Kerning{};
        pen += after.first;
        before = after;
    }
    // The final pen counts as well, so a trailing space widens the text though it has no ink.
    placement.maxX = std::max(placement.maxX, static_cast<int>(pen >> 6));
    return placement;
}

} // namespace

std::optional<std::size_t> undrawableAt(const rasterised::Font& font, std::string_view cp1252)
{
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        if (!glyphOf(font, cp1252[i]).provided) {
            return i;
        }
        if (i + 1 < cp1252.size() && std::binary_search(font.unshaped.begin(), font.unshaped.end(),
                                                        pairOf(static_cast<std::uint8_t>(cp1252[i]),
                                                               static_cast<std::uint8_t>(cp1252[i + 1])))) {
            return i;
        }
    }
    return std::nullopt;
}

int layoutWidth(const rasterised::Font& font, std::string_view cp1252)
{
    if (cp1252.empty()) {
        return 0;
    }
    const Placement placement = place(font, cp1252);
    // minX is never positive, so an overhang on the left adds to the width: -2 and 30 give 32.
    return placement.maxX - placement.minX;
}

namespace {

// ORs into `mask` the columns from `fromColumn` on of every glyph of the placed text.
void drawGlyphs(const rasterised::Font& font, std::string_view cp1252, const Placement& placement, int fromColumn,
                GlyphMask& mask)
{
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const rasterised::Glyph& glyph = glyphOf(font, cp1252[i]);
        // The mask column of the bitmap's left edge: pen 10, minX -2 and origin 1 give 11. It is
        // negative when the bitmap starts left of the leftmost ink, and first then skips those
        // columns.
        const int left = placement.pens[i] - placement.minX - glyph.origin;
        const int first = std::max(0, fromColumn - left); // the glyph's columns that fall inside the mask
        const int last = std::min(static_cast<int>(glyph.width), mask.width - left);
        if (first >= last) {
            continue;
        }
        // Rows need no clipping, because place made the mask at least as high as the tallest
        // glyph.
        for (int y = 0; y < glyph.height; ++y) {
            const std::uint8_t* source = glyph.coverage + static_cast<std::ptrdiff_t>(y) * glyph.width;
            std::uint8_t* target = mask.coverage.data() + static_cast<std::ptrdiff_t>(y) * mask.width + left;
            for (int x = first; x < last; ++x) {
                target[x] |= source[x];
            }
        }
    }
}

GlyphMask emptyMask(const Placement& placement)
{
    GlyphMask mask;
    mask.width = placement.maxX - placement.minX;
    mask.height = placement.height;
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0);
    return mask;
}

// The first mask column that a glyph from the `from`th character on reaches (the mask's width
// when none does).
int firstColumnFrom(const rasterised::Font& font, std::string_view cp1252, const Placement& placement, std::size_t from)
{
    // Every later glyph is looked at, since one with a large origin may reach further left than
    // those before it.
    int column = placement.maxX - placement.minX;
    for (std::size_t i = from; i < cp1252.size(); ++i) {
        const rasterised::Glyph& glyph = glyphOf(font, cp1252[i]);
        column = std::min(column, std::max(0, placement.pens[i] - placement.minX - glyph.origin));
    }
    return column;
}

} // namespace

GlyphMask layoutText(const rasterised::Font& font, std::string_view cp1252)
{
    if (cp1252.empty()) {
        return {};
    }
    const Placement placement = place(font, cp1252);
    GlyphMask mask = emptyMask(placement);
    drawGlyphs(font, cp1252, placement, 0, mask);
    return mask;
}

GlyphMask layoutTextReusing(const rasterised::Font& font, std::string_view cp1252, std::string_view previous,
                            const GlyphMask& previousMask, int* keptColumns)
{
    if (keptColumns != nullptr) {
        *keptColumns = 0;
    }
    // For "Score 20" after "Score 19" this is 6.
    const std::size_t shared = static_cast<std::size_t>(
        std::mismatch(cp1252.begin(), cp1252.end(), previous.begin(), previous.end()).first - cp1252.begin());
    if (shared == 0) {
        return layoutText(font, cp1252);
    }
    // The pens of the shared characters depend only on them and what precedes them, so the
    // columns no later glyph of either text reaches are the same in both masks.
    const Placement placement = place(font, cp1252);
    // Recomputed from the text, so previousMask must be the layout of previous in this same font.
    const Placement before = place(font, previous);
    // Another minX would shift every column, and another height would make the rows differ in
    // number.
    if (placement.minX != before.minX || placement.height != before.height) {
        return layoutText(font, cp1252);
    }
    GlyphMask mask = emptyMask(placement);
    // Neither term exceeds its own mask's width, so the copy stays within the rows of both.
    const int kept =
        std::min(firstColumnFrom(font, cp1252, placement, shared), firstColumnFrom(font, previous, before, shared));
    for (int y = 0; y < mask.height; ++y) {
        std::copy_n(previousMask.coverage.data() + static_cast<std::ptrdiff_t>(y) * previousMask.width, kept,
                    mask.coverage.data() + static_cast<std::ptrdiff_t>(y) * mask.width);
    }
    // The shared characters are drawn again too, as their bitmaps may extend past the kept
    // columns.
    drawGlyphs(font, cp1252, placement, kept, mask);
    if (keptColumns != nullptr) {
        *keptColumns = kept;
    }
    return mask;
}

} // namespace platform
