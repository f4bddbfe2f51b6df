/*
 * Draws a picture at its control's top-left corner and reports which part of the control it
 * covers. Painting, flattening and the box calculation go through shownSprite, which remembers the
 * sprite it last picked and the control size it was picked for. CopyPictureFrom has to drop that
 * memory whenever it replaces the picture.
 */
#include "platform/controls/image_control.h"

namespace platform {

void TImage::CopyPictureFrom(const TImage& source)
{
    invalidate(); // the old picture's pixels, which the new one may not cover
    picture_ = source.picture_;
    // The remembered sprite came from the old picture; with the control's size unchanged,
    // shownSprite would go on returning it.
    shown_ = nullptr;
    boxesChanged();
    invalidate();
}

const Sprite& TImage::shownSprite() const
{
    if (shown_ == nullptr || shownWidth_ != Width() || shownHeight_ != Height()) {
        const bool sized =
            picture_.kind() == PictureKind::Drawing || (picture_.kind() == PictureKind::Bitmap && stretch_);
        shown_ = sized ? &picture_.spriteAt(Width(), Height()) : &picture_.sprite();
        shownWidth_ = Width();
        shownHeight_ = Height();
    }
    return *shown_;
}

TRect TImage::opaqueArea() const
{
    return workOutBoxes().opaque;
}

TRect TImage::paintedArea() const
{
    return workOutBoxes().painted;
}

TControl::Boxes TImage::workOutBoxes() const
{
    const TRect shown = shownRect();
    const TRect bounds = clientBounds();
    const Sprite& sprite = shownSprite();
    // An opaque 32x32 sprite in a fully shown 20x40 control gives a 20x32 box; a sprite that is
    // not opaque gives an empty one.
    const TRect opaque =
        sprite.opaque() ? TRect{bounds.Left, bounds.Top, sprite.width(), sprite.height()}.intersected(shown) : TRect{};
    return {shown, sprite.inkBox().offset(bounds.Left, bounds.Top).intersected(shown), opaque};
}

TImage::Flattened TImage::flattenedOver(std::uint32_t rgb) const
{
    const Sprite& sprite = shownSprite();
    if (sprite.width() == 0 || sprite.height() == 0) {
        return {};
    }
    const TRect bounds = clientBounds();
    return {&sprite.flattenedOver(rgb), bounds.Left, bounds.Top};
}

void TImage::paint(const Canvas& canvas) const
{
    const TRect bounds = clientBounds();
    canvas.drawSprite(shownSprite(), bounds.Left, bounds.Top);
}

} // namespace platform
