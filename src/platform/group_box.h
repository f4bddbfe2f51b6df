#pragma once
// TGroupBox: the panel, a framed grey rectangle without a caption that holds labels.

#include "platform/control.h"

namespace platform {

class TGroupBox final : public TControl {
public:
    TGroupBox(Scene& scene, TRect bounds, std::uint32_t color) : TControl(scene, nullptr, bounds), color_(color) {}

protected:
    void paint(const Canvas& canvas) const override;

private:
    std::uint32_t color_;
};

} // namespace platform
