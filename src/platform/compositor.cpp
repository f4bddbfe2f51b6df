#include "platform/compositor.h"

namespace platform {

void compose(const TCustomForm& form, Framebuffer& target, TRect area)
{
    const Canvas canvas(target, area);
    if (canvas.clip().empty()) {
        return;
    }
    canvas.fillRect(canvas.clip(), form.Color());
    for (const TControl* control : form.paintOrder()) {
        control->paintWithChildren(canvas);
    }
}

} // namespace platform
