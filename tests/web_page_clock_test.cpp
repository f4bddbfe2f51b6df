// The page's clock (src/platform/sdl/web/page_clock.h) under the real timers: the time a page is
// hidden is taken out, so a countdown goes on where it stopped, and no tick falls due, merges or
// is lost for that time.

#include "platform/base/clock.h"
#include "platform/loop/timer.h"
#include "platform/sdl/web/page_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::TimerService;
using platform::TTimer;
using platform::VirtualClock;
using platform::sdl::PageClock;

// Runs every tick due by now; returns the page's times (ms) that all ticks so far ran at.
const std::vector<std::int64_t>& ticksDue(TimerService& service, const std::vector<std::int64_t>& ran)
{
    while (service.runOneDueTick()) {
    }
    return ran;
}

TEST(WebPageClock, AHiddenPageKeepsEveryCountdownAndLosesNoTick)
{
    VirtualClock source;
    source.set(5000);
    PageClock page(source);
    TimerService service(page);
    TTimer timer(service, "Timer1");
    std::vector<std::int64_t> ran;
    timer.SetInterval(100);
    timer.SetOnTimer([&] { ran.push_back(page.nowMs()); });
    timer.SetEnabled(true);
    const std::int64_t due = timer.nextDue();

    source.advance(30);
    page.pause();
    page.pause(); // a second hide changes nothing
    source.advance(70'000);
    EXPECT_EQ(page.nowMs(), 5030) << "the clock stands while hidden";
    EXPECT_TRUE(ticksDue(service, ran).empty()) << "no tick falls due while hidden";
    EXPECT_EQ(timer.nextDue(), due) << "the countdown is where it was";

    page.resume();
    page.resume(); // a second show changes nothing
    EXPECT_EQ(page.nowMs(), 5030) << "it goes on from where it stopped";
    source.advance(69);
    EXPECT_TRUE(ticksDue(service, ran).empty()) << "70 ms were left of the countdown";
    source.advance(1);
    EXPECT_EQ(ticksDue(service, ran), (std::vector<std::int64_t>{5100})) << "one tick, on time";
    source.advance(100);
    EXPECT_EQ(ticksDue(service, ran), (std::vector<std::int64_t>{5100, 5200})) << "the next period follows";
}

} // namespace
