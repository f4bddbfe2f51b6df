#include "platform/sdl/web/canvas_scale.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

int canvasScaleFor(double devicePixelRatio, int clientWidth, double pageWidth)
{
    int scale = std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
    if (clientWidth > 0 && pageWidth > 0) {
        // The canvas's CSS width is clientWidth * scale / ratio.
        while (scale > 1 && clientWidth * scale > pageWidth * devicePixelRatio) {
            --scale;
        }
    }
    return scale;
}

} // namespace platform::sdl
