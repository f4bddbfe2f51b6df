// The game's generator: every draw below n, and each value about equally often from any seed; a
// generator that settles into a cycle or a fixed value deals every lane the same car.

#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

TEST(RandomService, EveryValueComesUpAboutEquallyOftenFromAnySeed)
{
    platform::VirtualClock clock;
    for (const std::uint32_t seed : {0u, 1u, 4242u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        platform::RandomService random{clock};
        random.setSeed(seed);
        std::array<int, 7> counts{};
        int longestRun = 0;
        int run = 0;
        std::uint32_t last = 7;
        for (int draw = 0; draw < 7000; ++draw) {
            const std::uint32_t value = random.Random(7);
            ASSERT_LT(value, 7u);
            ++counts[value];
            run = value == last ? run + 1 : 1;
            longestRun = std::max(longestRun, run);
            last = value;
        }
        for (const int count : counts) {
            EXPECT_NEAR(count, 1000, 150); // five standard deviations
        }
        EXPECT_LE(longestRun, 12) << "one value over and over";
        for (const std::uint32_t n : {1u, 2u, 100u, 0xFFFFFFFFu}) {
            EXPECT_LT(random.Random(n), n);
        }
    }
}

} // namespace
