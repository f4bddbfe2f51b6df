#include "platform/controls/label.h"

#include "platform/paint/blend.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Shades the columns from `firstColumn` on of `box` (width * height pixels) from the caption's
// coverage, as blending the mask over the filled box gives; rows and columns the text does not
// reach are the background.
void shadeBox(std::vector<std::uint32_t>& box, int width, int height, int firstColumn, const GlyphMask& text,
              const std::array<std::uint32_t, 256>& shades)
{
    const int rows = std::min(height, text.height);
    const int columns = std::min(width, text.width);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = box.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int x = firstColumn;
        if (y < rows) {
            const std::uint8_t* coverage =
                text.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(text.width);
            for (; x < columns; ++x) {
                row[x] = shades[coverage[x]];
            }
        }
        std::fill(row + x, row + width, shades[0]);
    }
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
    // The drawn text is as wide as the measured one; the box is one line high. A caption as wide
    // as the last (a score's next points) shades again only the columns from its first change.
    int kept = 0;
    GlyphMask text = font_.renderAfter(caption_, textCaption_, text_, &kept);
    textCaption_ = caption_;
    const int height = font_.lineHeight();
    const bool sameBox = !box_.empty() && text.width == text_.width && text.height == text_.height &&
                         appearance_.width() == text.width && appearance_.height() == height;
    if (sameBox) {
        shadeBox(box_, text.width, height, kept, text, shades_);
    } else {
        box_.assign(static_cast<std::size_t>(std::max(text.width, 0)) * static_cast<std::size_t>(std::max(height, 0)),
                    0);
        shadeBox(box_, text.width, height, 0, text, shades_);
        appearance_ = text.width > 0 && height > 0 ? Sprite::opaqueView(box_.data(), text.width, height) : Sprite();
    }
    text_ = std::move(text);
    setBounds({Left(), Top(), text_.width, height});
}

void TLabel::paint(const Canvas& canvas) const
{
    const TRect bounds = clientBounds();
    canvas.drawSprite(appearance_, bounds.Left, bounds.Top);
}

} // namespace platform
