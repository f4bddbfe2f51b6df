/*
 * Draws a picture at its control's top-left corner, at natural size or scaled to the control.
 * shownSprite makes that choice afresh on each call, and paint and opaqueArea both use it, so the
 * area reported as opaque matches what is drawn.
 */
#include "platform/image_control.h"

namespace platform {

void TImage::CopyPictureFrom(const TImage& source)
{
    picture_ = source.picture_;
    invalidate();
}

const Sprite& TImage::shownSprite() const
{
    const bool sized = picture_.kind() == PictureKind::Drawing || (picture_.kind() == PictureKind::Bitmap && stretch_);
    return sized ? picture_.spriteAt(Width(), Height()) : picture_.sprite();
}

TRect TImage::opaqueArea() const
{
    const Sprite& sprite = shownSprite();
    if (!sprite.opaque()) {
        return {};
    }
    const TRect bounds = clientBounds();
    return TRect{bounds.Left, bounds.Top, sprite.width(), sprite.height()}.intersected(shownRect());
}

void TImage::paint(const Canvas& canvas) const
{
    const TRect bounds = clientBounds();
    canvas.drawSprite(shownSprite(), bounds.Left, bounds.Top);
}

} // namespace platform
