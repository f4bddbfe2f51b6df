#pragma once
// TImage: a picture object.

#include "platform/control.h"
#include "platform/picture.h"

namespace platform {

class TImage final : public TControl {
public:
    TImage(Scene& scene, TRect bounds, TPicture picture, bool stretch)
        : TControl(scene, nullptr, bounds), picture_(std::move(picture)), stretch_(stretch)
    {
    }

    [[nodiscard]] const TPicture& Picture() const { return picture_; }
    // Takes a copy of another object's picture; this object keeps its position, size and visibility.
    void CopyPictureFrom(const TImage& source);
    [[nodiscard]] bool Stretch() const { return stretch_; }

protected:
    void paint(const Canvas& canvas) const override;

private:
    TPicture picture_;
    bool stretch_;
};

} // namespace platform
