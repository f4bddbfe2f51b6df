#pragma once
// TGauge: a horizontal progress bar with its percentage written over it in inverted colours.

#include "platform/controls/control.h"
#include "platform/paint/font.h"
#include "platform/paint/sprite.h"

namespace platform {

class TGauge final : public TControl {
public:
    TGauge(Scene& scene, TRect bounds, int minValue, int maxValue, const Font& font, std::uint32_t barColor,
           std::uint32_t backgroundColor);

    [[nodiscard]] int Progress() const { return progress_; }
    // Clamped to MinValue..MaxValue; repaints at once when the whole-number percentage changes.
    void SetProgress(int progress);
    [[nodiscard]] int PercentDone() const;

    // Fills its whole rectangle.
    [[nodiscard]] TRect opaqueArea() const override { return shownRect(); }

protected:
    void paint(const Canvas& canvas) const override;

private:
    int min_;
    int max_;
    int progress_;
    const Font& font_;
    std::uint32_t barColor_;
    std::uint32_t backgroundColor_;
    // The percentage text as last drawn, kept for the repaints until the percentage changes.
    mutable int textPercent_ = -1;
    mutable GlyphMask text_;
    mutable TextSize textSize_;
    void paintFace(const Canvas& canvas, TRect b, int percent) const;
    // The look for the percentage it was painted at.
    mutable Sprite appearance_;
    mutable int appearancePercent_ = -1;
};

} // namespace platform
