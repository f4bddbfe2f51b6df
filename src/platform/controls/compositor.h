#pragma once
// Paints the window's client area into a framebuffer: the background, then every object in paint
// order, each clipped to its own rectangle and its parents'. No display is involved, so what the
// tests read is what the backend shows.

#include "platform/controls/form.h"
#include "platform/paint/framebuffer.h"

namespace platform {

// Repaints `area` of the client area from scratch.
void compose(const TCustomForm& form, Framebuffer& target, TRect area);

inline void composeAll(const TCustomForm& form, Framebuffer& target)
{
    compose(form, target, target.rect());
}

} // namespace platform
