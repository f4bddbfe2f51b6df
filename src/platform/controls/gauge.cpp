/*
 * Draws a progress bar from a value held within a range. SetProgress() stores the value and
 * triggers a repaint if the whole percentage moved; paint() then draws from a cached picture,
 * which paintFace() rebuilds when the size or percentage differs. The font is kept by reference
 * and must outlive the gauge.
 */
#include "platform/controls/gauge.h"

#include "platform/paint/appearance.h"
#include "platform/paint/palette.h"

#include <algorithm>
#include <string>

namespace platform {

TGauge::TGauge(Scene& scene, TRect bounds, int minValue, int maxValue, const Font& font, std::uint32_t barColor,
               std::uint32_t backgroundColor)
    : TControl(scene, nullptr, bounds), min_(minValue), max_(maxValue), progress_(minValue), font_(font),
      barColor_(barColor), backgroundColor_(backgroundColor)
{
}

int TGauge::PercentDone() const
{
    // Widened before subtracting, so extreme limits cannot overflow. The division truncates: 2 of
    // 3 gives 66, and an empty range gives 0.
    const long long span = static_cast<long long>(max_) - min_;
    return span <= 0 ? 0 : static_cast<int>((static_cast<long long>(progress_) - min_) * 100 / span);
}

void TGauge::SetProgress(int progress)
{
    // std::clamp requires min_ <= max_.
    progress = std::clamp(progress, min_, max_);
    if (progress == progress_) {
        return;
    }
    const int before = PercentDone();
    progress_ = progress;
    // In a range of 0 to 1000, going from 500 to 505 stays at 50 and only stores the value;
    // reaching 510 repaints.
    if (PercentDone() != before) {
        scene().repaintNow(shownRect());
    }
}

void TGauge::paint(const Canvas& canvas) const
{
    const TRect b = clientBounds();
    const int percent = PercentDone();
    // The percentage starts at -1, which never matches, so the first paint builds the picture.
    // Moving the gauge reuses it.
    if (appearance_.width() != b.Width || appearance_.height() != b.Height || appearancePercent_ != percent) {
        appearance_ = paintOffscreen(b.Width, b.Height,
                                     [&](const Canvas& offscreen, TRect box) { paintFace(offscreen, box, percent); });
        appearancePercent_ = percent;
    }
    canvas.drawSprite(appearance_, b.Left, b.Top);
}

void TGauge::paintFace(const Canvas& canvas, TRect b, int percent) const
{
    canvas.hline(b.Left, b.Right() - 1, b.Top, colors::clBlack);
    canvas.hline(b.Left, b.Right() - 1, b.Bottom() - 1, colors::clBlack);
    canvas.vline(b.Left, b.Top, b.Bottom() - 1, colors::clBlack);
    canvas.vline(b.Right() - 1, b.Top, b.Bottom() - 1, colors::clBlack);
    const TRect inner{b.Left + 1, b.Top + 1, b.Width - 2, b.Height - 2};
    // Rounded down: 150 pixels at 33 percent give a bar of 49, and the background takes the other
    // 101.
    const int barWidth = inner.Width * percent / 100;
    canvas.fillRect({inner.Left, inner.Top, barWidth, inner.Height}, barColor_);
    canvas.fillRect({inner.Left + barWidth, inner.Top, inner.Width - barWidth, inner.Height}, backgroundColor_);
    if (percent != textPercent_) {
        const std::string text = std::to_string(percent) + "%";
        text_ = font_.render(text);
        textSize_ = font_.measure(text);
        textPercent_ = percent;
    }
    const Canvas inside = canvas.clippedTo(inner);
    // Inverts the pixels already there, so both fills must come first; the clipping keeps wide
    // text off the frame.
    inside.invertMask(text_, inner.Left + (inner.Width - textSize_.width) / 2,
                      inner.Top + (inner.Height - textSize_.height) / 2);
}

} // namespace platform
