#pragma once
// TImage: a picture object.

#include "platform/controls/control.h"
#include "platform/paint/picture.h"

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

    // Where a picture without transparent or translucent pixels shows.
    [[nodiscard]] TRect opaqueArea() const override;
    // Where its picture has pixels that are not transparent.
    [[nodiscard]] TRect paintedArea() const override;
    [[nodiscard]] Flattened flattenedOver(std::uint32_t rgb) const override;

protected:
    // One look at the picture and the position for all three.
    [[nodiscard]] Boxes workOutBoxes() const override;
    void paint(const Canvas& canvas) const override;

private:
    // The picture as it draws at the top-left corner: icons and unstretched bitmaps at their
    // natural size, stretched bitmaps and drawings at the object's size.
    [[nodiscard]] const Sprite& shownSprite() const;

    TPicture picture_;
    bool stretch_;
    // The sprite shownSprite() found, for the picture and size it found it for.
    mutable const Sprite* shown_ = nullptr;
    mutable int shownWidth_ = 0;
    mutable int shownHeight_ = 0;
};

} // namespace platform
