#pragma once
// TGroupBox: the panel, a framed grey rectangle without a caption that holds labels.

#include "platform/controls/control.h"
#include "platform/paint/sprite.h"

namespace platform {

class TGroupBox final : public TControl {
public:
    TGroupBox(Scene& scene, TRect bounds, std::uint32_t color) : TControl(scene, nullptr, bounds), color_(color) {}

    // Fills its whole rectangle.
    [[nodiscard]] TRect opaqueArea() const override { return shownRect(); }

protected:
    void paint(const Canvas& canvas) const override;

private:
    void paintFace(const Canvas& canvas, TRect b) const;

    std::uint32_t color_;
    mutable Sprite appearance_;
};

} // namespace platform
