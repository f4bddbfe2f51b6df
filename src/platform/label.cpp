/*
 * Keeps a label's caption as a finished opaque sprite that paint only has to draw. layout measures
 * and renders the caption, blends it onto a box of the background colour and gives the control the
 * measured size. It must run whenever the caption changes, because paint does not look at
 * caption_.
 */
#include "platform/label.h"

#include "platform/blend.h"

#include <algorithm>

namespace platform {
namespace {

// The caption's coverage blended onto a box of the background colour, as drawing the mask over
// the filled box does.
Image textOnBox(const GlyphMask& text, int width, int height, std::uint32_t textColor, std::uint32_t background)
{
    Image box;
    if (width <= 0 || height <= 0) {
        return box;
    }
    box.width = width;
    box.height = height;
    box.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kOpaque | background);
    // Mask and box are sized separately, by render and measure, so only their overlap is blended:
    // a mask 40 wide on a box 38 wide loses two columns.
    const int rows = std::min(height, text.height);
    const int columns = std::min(width, text.width);
    for (int y = 0; y < rows; ++y) {
        std::uint32_t* row = box.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < columns; ++x) {
            const unsigned coverage = text.at(x, y);
            if (coverage != 0) {
                row[x] = blend(row[x], textColor, coverage);
            }
        }
    }
    return box;
}

} // namespace

TLabel::TLabel(Scene& scene, TControl* parent, int left, int top, std::string caption, const Font& font,
               std::uint32_t textColor, std::uint32_t backgroundColor)
    : TControl(scene, parent, {left, top, 0, 0}), caption_(std::move(caption)), font_(font), textColor_(textColor),
      backgroundColor_(backgroundColor)
{
    // The base class was given a 0 by 0 rectangle; the real size is known only after measuring.
    layout();
}

void TLabel::SetCaption(const std::string& caption)
{
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    // Marks the area of the old caption, which a narrower new one would not cover.
    invalidate();
    layout();
    invalidate();
}

void TLabel::layout()
{
    const TextSize size = font_.measure(caption_);
    appearance_ =
        Sprite::opaque(textOnBox(font_.render(caption_), size.width, size.height, textColor_, backgroundColor_));
    // For an empty caption the image is empty and the label becomes 0 wide, but stays one line
    // high.
    setBounds({Left(), Top(), size.width, size.height});
}

void TLabel::paint(const Canvas& canvas) const
{
    const TRect bounds = clientBounds();
    canvas.drawSprite(appearance_, bounds.Left, bounds.Top);
}

} // namespace platform
