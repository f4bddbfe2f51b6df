#include "platform/image_control.h"

namespace platform {

void TImage::CopyPictureFrom(const TImage& source)
{
    picture_ = source.picture_;
    invalidate();
}

void TImage::paint(const Canvas& canvas) const
{
    const TRect bounds = clientBounds();
    switch (picture_.kind()) {
    case PictureKind::Empty:
        break;
    case PictureKind::Icon:
        // Icons always show at their natural size, whatever the object asks.
        canvas.drawImage(picture_.image(), bounds.Left, bounds.Top);
        break;
    case PictureKind::Bitmap:
        if (stretch_) {
            canvas.drawImageStretched(picture_.image(), bounds);
        } else {
            canvas.drawImage(picture_.image(), bounds.Left, bounds.Top);
        }
        break;
    case PictureKind::Drawing:
        canvas.drawImage(picture_.renderedAt(bounds.Width, bounds.Height), bounds.Left, bounds.Top);
        break;
    }
}

} // namespace platform
