// Rectangles: whether two meet is whether their intersection has a pixel; one contains another
// when the other's every pixel is its own.

#include "platform/base/geometry.h"

#include <gtest/gtest.h>

namespace {

using platform::TRect;

TEST(Rectangles, MeetExactlyWhenTheirIntersectionIsNotEmpty)
{
    struct Case {
        const char* what;
        TRect a;
        TRect b;
        bool meet;
    };
    // A rectangle is left, top, width and height, and its far edges lie outside it: {0, 0, 10, 10}
    // covers 0 to 9, so it shares pixel (9, 9) with {9, 9, 4, 4} while {10, 0, 5, 10} only touches
    // it. {-30, -30, 31, 31} ends with pixel 0 and so meets a rectangle at the origin.
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {"one pixel in common", {0, 0, 10, 10}, {9, 9, 4, 4}, true},
        {"touching on the right", {0, 0, 10, 10}, {10, 0, 5, 10}, false},
        {"touching below", {0, 0, 10, 10}, {0, 10, 10, 5}, false},
        {"one inside the other", {0, 0, 10, 10}, {3, 3, 2, 2}, true},
        {"side by side in x, apart in y", {0, 0, 10, 10}, {2, 20, 3, 3}, false},
        {"negative coordinates", {-30, -30, 31, 31}, {0, 0, 5, 5}, true},
        {"an empty one inside", {0, 0, 10, 10}, {3, 3, 0, 4}, false},
        {"a negative width inside", {0, 0, 10, 10}, {5, 5, -3, 4}, false},
        {"both empty at one place", {4, 4, 0, 0}, {4, 4, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a.meets(c.b), c.meet);
        // Asked the other way round as well, since meeting has no direction.
        EXPECT_EQ(c.b.meets(c.a), c.meet);
        // Holds meets() to intersected(), so a change that parts the two fails here.
        EXPECT_EQ(c.a.meets(c.b), !c.a.intersected(c.b).empty());
    }
}

TEST(Rectangles, ContainExactlyTheRectanglesTheirIntersectionLeavesWhole)
{
    struct Case {
        const char* what;
        TRect outer;
        TRect inner;
        bool contains;
    };
    // The usual outer rectangle covers columns 2 to 11 and rows 3 to 12, so {11, 12, 1, 1} is its
    // last pixel, and {3, 4, 10, 2}, reaching column 12, goes one too far.
    const Case cases[] = {
        {"itself", {2, 3, 10, 10}, {2, 3, 10, 10}, true},
        {"one pixel inside the corner", {2, 3, 10, 10}, {11, 12, 1, 1}, true},
        {"one column past the right edge", {2, 3, 10, 10}, {3, 4, 10, 2}, false},
        {"one row above the top", {2, 3, 10, 10}, {3, 2, 2, 2}, false},
        {"one column before the left edge", {2, 3, 10, 10}, {1, 4, 2, 2}, false},
        {"one row past the bottom", {2, 3, 10, 10}, {3, 12, 2, 2}, false},
        {"wholly outside", {2, 3, 10, 10}, {40, 40, 2, 2}, false},
        {"an empty one around a pixel", {0, 0, 0, 0}, {0, 0, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.outer.contains(c.inner), c.contains);
        // The inner rectangle must come out of the intersection unchanged; one clipped on any side
        // differs from it.
        EXPECT_EQ(c.outer.contains(c.inner), c.outer.intersected(c.inner) == c.inner);
    }
}

} // namespace
