#include "platform/controls/check_box.h"

#include "platform/paint/appearance.h"
#include "platform/paint/palette.h"

#include <array>
#include <cstddef>

namespace platform {
namespace {

constexpr int kBoxSize = 13;
constexpr int kCaptionGap = 4; // between the box and the caption's focus frame
constexpr std::uint32_t kWhite = colors::clWhite;
constexpr std::uint32_t kBlack = colors::clBlack;
constexpr std::uint32_t kShadow = colors::clBtnShadow;
constexpr std::uint32_t kLight = colors::cl3DLight;

void paintBox(const Canvas& canvas, int x, int y, bool checked)
{
    const int last = kBoxSize - 1;
    // Sunken 3-D border: shadow and dark shadow top-left, highlight and light face bottom-right.
    canvas.hline(x, x + last - 1, y, kShadow);
    canvas.vline(x, y, y + last - 1, kShadow);
    canvas.hline(x + 1, x + last - 2, y + 1, kBlack);
    canvas.vline(x + 1, y + 1, y + last - 2, kBlack);
    canvas.hline(x, x + last, y + last, kWhite);
    canvas.vline(x + last, y, y + last, kWhite);
    canvas.hline(x + 1, x + last - 1, y + last - 1, kLight);
    canvas.vline(x + last - 1, y + 1, y + last - 1, kLight);
    canvas.fillRect({x + 2, y + 2, kBoxSize - 4, kBoxSize - 4}, kWhite);
    if (!checked) {
        return;
    }
    // The tick: a 7-pixel wide check mark, three pixels thick.
    const int left = x + 3;
    const int top = y + 3;
    // Column by column, the top row of the stroke: down for three columns, then up.
    // A std::array, so that an index past its end aborts in the checked builds (Debug, the
    // sanitizers) instead of drawing an eighth column from a neighbour's bytes.
    constexpr std::array<int, 7> kTickRows{2, 3, 4, 3, 2, 1, 0};
    for (std::size_t i = 0; i < kTickRows.size(); ++i) {
        const int column = left + static_cast<int>(i);
        canvas.vline(column, top + kTickRows[i], top + kTickRows[i] + 2, kBlack);
    }
}

} // namespace

// The caption is rendered and measured from caption_, as the parameter has been moved from by
// then; caption_ must stay declared before text_ and textSize_.
TCheckBox::TCheckBox(Scene& scene, TRect bounds, std::string caption, const Font& font, std::uint32_t textColor,
                     std::uint32_t backgroundColor)
    : TControl(scene, nullptr, bounds), caption_(std::move(caption)), textColor_(textColor),
      backgroundColor_(backgroundColor), text_(font.render(caption_)), textSize_(font.measure(caption_))
{
}

void TCheckBox::SetChecked(bool checked)
{
    if (checked == checked_) {
        return;
    }
    checked_ = checked;
    invalidate();
}

void TCheckBox::Click()
{
    // Toggled first, so OnClick already sees the new state.
    Toggle();
    TControl::Click();
}

void TCheckBox::SpaceUp()
{
    if (spacePressed_) {
        // Cleared so that a second release without a new press does nothing.
        spacePressed_ = false;
        Toggle();
    }
}

void TCheckBox::focusChanged()
{
    if (!showsFocus()) {
        spacePressed_ = false; // losing the focus, or the window's activation, forgets a half press
    }
    invalidate();
}

void TCheckBox::paint(const Canvas& canvas) const
{
    const TRect b = clientBounds();
    // The position is not compared, so a moved check box reuses its picture; caption and colours
    // are fixed at construction.
    if (appearance_.width() != b.Width || appearance_.height() != b.Height || appearanceChecked_ != checked_ ||
        appearanceFocused_ != showsFocus()) {
        appearance_ = paintOffscreen(b.Width, b.Height,
                                     [this](const Canvas& offscreen, TRect box) { paintFace(offscreen, box); });
        appearanceChecked_ = checked_;
        appearanceFocused_ = showsFocus();
    }
    canvas.drawSprite(appearance_, b.Left, b.Top);
}

void TCheckBox::paintFace(const Canvas& canvas, TRect b) const
{
    canvas.fillRect(b, backgroundColor_);
    const int boxTop = b.Top + (b.Height - kBoxSize) / 2;
    paintBox(canvas, b.Left, boxTop, checked_);
    // In a height of 17 with text 13 high, the frame takes 15 rows from row 1 and the text starts
    // at row 2.
    const TRect frame{b.Left + kBoxSize + kCaptionGap, b.Top + (b.Height - textSize_.height - 2) / 2,
                      textSize_.width + 4, textSize_.height + 2};
    canvas.drawMask(text_, frame.Left + 2, frame.Top + 1, textColor_);
    if (showsFocus()) {
        paintFocusFrame(canvas, frame);
    }
}

} // namespace platform
