// The browser's canvas scale (src/platform/sdl/web/canvas_scale.h): the device pixel ratio
// rounded, at least 1, less while the canvas (290 client pixels wide) would be wider than the page.

#include "platform/sdl/web/canvas_scale.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::canvasScaleFor;

TEST(WebCanvasScale, WholeDevicePixelsThatFitThePage)
{
    struct Case {
        const char* name;
        double ratio;
        double pageWidth; // CSS pixels, 0: no limit
        int expected;
    };
    const Case cases[] = {
        {"ratio 1", 1.0, 0, 1},
        {"ratio 1.25 rounds down", 1.25, 0, 1},
        {"ratio 1.5 rounds up", 1.5, 0, 2},
        {"ratio 2", 2.0, 0, 2},
        {"ratio 3", 3.0, 0, 3},
        {"a zoom out below 1 keeps 1", 0.5, 0, 1},
        {"a phone 390 wide at 3: 290 CSS px fit", 3.0, 374, 3},
        {"a phone 360 wide at 3", 3.0, 344, 3},
        {"1.5 in a page too narrow for 386.67 CSS px", 1.5, 344, 1},
        {"2 in a page just wide enough", 2.0, 290, 2},
        {"2 in a page a pixel too narrow", 2.0, 289, 1},
        {"3 in a page that takes 2 only", 3.0, 200, 2},
        {"a page narrower than the canvas at 1 keeps 1", 1.0, 200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canvasScaleFor(c.ratio, 290, c.pageWidth), c.expected);
    }
}

} // namespace
