/*
 * Keeps a caption ready drawn as an opaque sprite, so that painting is a single sprite draw. The
 * constructor blends the two fixed colours once into a table with a shade for each coverage value.
 * layout then renders the caption, turns its coverage into pixels through that table and resizes
 * the control to fit. SetCaption repeats only the layout.
 */
#include "platform/controls/label.h"

#include "platform/paint/blend.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// The caption's coverage on a box of the background colour: each pixel the shade its coverage
// picks, as blending the mask over the filled box gives.
Image textOnBox(const GlyphMask& text, int width, int height, const std::array<std::uint32_t, 256>& shades)
{
    Image box;
    if (width <= 0 || height <= 0) {
        return box;
    }
    box.width = width;
    box.height = height;
    box.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // layout passes the mask's own width, so only the heights can differ: of a 15-row mask in a
    // 13-pixel line the last two rows are cut off.
    const int rows = std::min(height, text.height);
    const int columns = std::min(width, text.width);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = box.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int x = 0;
        if (y < rows) {
            const std::uint8_t* coverage =
                text.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(text.width);
            for (; x < columns; ++x) {
                row[x] = shades[coverage[x]];
            }
        }
        // Fills the rest of a text row, or a whole row below the text, where x is still 0. resize
        // left these pixels at 0, which is transparent, while the sprite is declared opaque.
        std::fill(row + x, row + width, shades[0]);
    }
    return box;
}

} // namespace

TLabel::TLabel(Scene& scene, TControl* parent, int left, int top, std::string caption, const Font& font,
               std::uint32_t textColor, std::uint32_t backgroundColor)
    : TControl(scene, parent, {left, top, 0, 0}), caption_(std::move(caption)), font_(font), textColor_(textColor),
      backgroundColor_(backgroundColor)
{
    shades_[0] = kOpaque | backgroundColor_;
    for (unsigned coverage = 1; coverage < shades_.size(); ++coverage) {
        shades_[coverage] = blend(kOpaque | backgroundColor_, textColor_, coverage);
    }
    layout();
}

void TLabel::SetCaption(const std::string& caption)
{
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    // Marks the old rectangle before layout changes it; the second call marks the new one. A
    // shorter caption thus also repaints what the longer one covered.
    invalidate();
    layout();
    invalidate();
}

void TLabel::layout()
{
    // The drawn text is as wide as the measured one; the box is one line high.
    text_ = font_.renderAfter(caption_, textCaption_, text_);
    // Updated only once the new mask is stored, so that the next renderAfter gets a caption and a
    // mask that belong together.
    textCaption_ = caption_;
    const int height = font_.lineHeight();
    appearance_ = Sprite::opaque(textOnBox(text_, text_.width, height, shades_));
    setBounds({Left(), Top(), text_.width, height});
}

void TLabel::paint(const Canvas& canvas) const
{
    const TRect bounds = clientBounds();
    canvas.drawSprite(appearance_, bounds.Left, bounds.Top);
}

} // namespace platform
