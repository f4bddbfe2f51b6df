#include "platform/controls/group_box.h"

#include "platform/paint/appearance.h"
#include "platform/paint/palette.h"

namespace platform {
namespace {

constexpr std::uint32_t kHighlight = colors::clBtnHighlight;
constexpr int kFrameTop = 5; // the frame's top edge sits where a caption's middle would be

} // namespace

void TGroupBox::paint(const Canvas& canvas) const
{
    const TRect b = clientBounds();
    if (appearance_.width() != b.Width || appearance_.height() != b.Height) {
        appearance_ = paintOffscreen(b.Width, b.Height,
                                     [this](const Canvas& offscreen, TRect box) { paintFace(offscreen, box); });
    }
    canvas.drawSprite(appearance_, b.Left, b.Top);
}

void TGroupBox::paintFace(const Canvas& canvas, TRect b) const
{
    canvas.fillRect(b, color_);
    // The classic etched frame: a shadow rectangle with a highlight one pixel down and right of
    // it. The shadow is the panel's own grey here, so only the highlight shows.
    const int left = b.Left;
    const int top = b.Top + kFrameTop;
    const int right = b.Right() - 1;
    const int bottom = b.Bottom() - 1;
    const std::uint32_t shadow = color_;
    canvas.hline(left, right - 1, top, shadow);
    canvas.vline(left, top, bottom - 1, shadow);
    canvas.hline(left + 1, right - 2, top + 1, kHighlight);
    canvas.vline(left + 1, top + 1, bottom - 2, kHighlight);
    canvas.hline(left + 1, right - 1, bottom - 1, shadow);
    canvas.vline(right - 1, top + 1, bottom - 1, shadow);
    canvas.hline(left, right, bottom, kHighlight);
    canvas.vline(right, top, bottom, kHighlight);
}

} // namespace platform
