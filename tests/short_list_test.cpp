// The repaint's short lists: in place up to their size, on the heap past it, order kept either way.

#include "platform/base/geometry.h"
#include "platform/base/short_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::TRect;

// The counts lie on both sides of the four places held in the list itself: 3 leaves one free, 4
// fills them, 5 is the first to need the heap, and 0 checks the empty list.
TEST(ShortList, KeepsEveryElementInOrderBelowAtAndPastItsSize)
{
    for (const int count : {0, 1, 3, 4, 5, 9}) {
        SCOPED_TRACE(count);
        platform::ShortList<TRect, 4> list;
        std::vector<TRect> expected;
        for (int i = 0; i < count; ++i) {
            // Every rectangle differs, so a lost, repeated or swapped element shows: i = 2 gives
            // {2, -2, 5, 5}.
            const TRect rect{i, -i, 2 * i + 1, 7 - i};
            list.push_back(rect);
            expected.push_back(rect);
        }
        EXPECT_EQ(list.size(), expected.size());
        EXPECT_EQ(list.empty(), count == 0);
        EXPECT_EQ(std::vector<TRect>(list.begin(), list.end()), expected);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(list[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]);
        }
    }
}

TEST(ShortList, ItsElementsCanBeSortedInPlace)
{
    for (const int count : {3, 12}) { // in place, and past the places
        platform::ShortList<int, 8> list;
        for (int i = 0; i < count; ++i) {
            // Since 7 shares no factor with 3 or 12, each value from 0 to count - 1 occurs once;
            // for 12 the order is 0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5.
            list.push_back((i * 7) % count);
        }
        std::sort(list.begin(), list.end());
        std::vector<int> expected(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            expected[static_cast<std::size_t>(i)] = i;
        }
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), expected);
    }
}

} // namespace
