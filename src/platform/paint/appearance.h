#pragma once
// A control's look painted once off screen and kept until what it shows changes: each repaint
// then only copies its rows.

#include "platform/paint/framebuffer.h"
#include "platform/paint/sprite.h"

#include <functional>

namespace platform {

// Paints width x height pixels with `paint`, given a canvas and the rectangle to fill (at 0, 0).
Sprite paintOffscreen(int width, int height, const std::function<void(const Canvas&, TRect)>& paint);

// The classic focus rectangle: black dots on every other pixel of `r`'s edge.
void paintFocusFrame(const Canvas& canvas, TRect r);

} // namespace platform
