// The timer rules the race relies on, on a virtual clock.

#include "platform/base/platform_error.h"
#include "platform/loop/timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::TTimer;

// One recorded tick: the timer's name and the virtual time in milliseconds at which its handler
// began. The defaulted equality lets a test compare whole vectors of ticks, so their order counts
// as well as their content.
struct Tick {
    std::string timer;
    std::int64_t at;
    friend bool operator==(const Tick&, const Tick&) = default;
};

class Timers : public ::testing::Test {
protected:
    // A timer that records its ticks and then runs `also`.
    TTimer& make(const std::string& name, std::uint32_t interval, std::function<void()> also = {})
    {
        // Each timer sits behind a unique_ptr, so its address stays the same when the vector
        // grows. The returned reference and the handler's captured reference both rely on that.
        auto& timer = *owned.emplace_back(std::make_unique<TTimer>(service, name));
        timer.SetInterval(interval);
        timer.SetOnTimer([this, &timer, also = std::move(also)] {
            // The tick is recorded before `also` runs, so a handler that moves the clock does not
            // change the time noted for it.
            ticks.push_back({timer.Name(), clock.nowMs()});
            if (also) {
                also();
            }
        });
        return timer;
    }

    // Runs every tick due up to `target`, each at the moment it falls due.
    void runUntil(std::int64_t target)
    {
        // The deadline is asked for again on each round, because a handler may have disabled or
        // rescheduled a timer. A tick due exactly at `target` still runs.
        while (auto due = service.nextDeadline()) {
            if (*due > target) {
                break;
            }
            // The clock never goes back here: a deadline that has already passed runs at the
            // present time instead.
            clock.set(std::max(*due, clock.nowMs()));
            service.runOneDueTick();
        }
        // Leaves the clock at `target` even if nothing was due, so that a countdown started next
        // begins from there.
        clock.set(target);
    }

    [[nodiscard]] std::vector<std::int64_t> ticksOf(const std::string& name) const
    {
        std::vector<std::int64_t> times;
        for (const Tick& tick : ticks) {
            if (tick.timer == name) {
                times.push_back(tick.at);
            }
        }
        return times;
    }

    // The order of these members matters: the service is built on the clock, and destruction runs
    // in reverse, so the timers in `owned` go while the service and the clock still exist.
    platform::VirtualClock clock;
    platform::TimerService service{clock};
    std::vector<std::unique_ptr<TTimer>> owned;
    std::vector<Tick> ticks;
};

TEST_F(Timers, TicksOnlyWhenEnabledWithNonZeroIntervalAndHandler)
{
    TTimer& timer = make("T", 0);
    timer.SetEnabled(true);
    runUntil(500);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_TRUE(ticks.empty()) << "interval 0 never ticks";

    // The timer is still enabled, so the interval alone starts it: 500 + 50 = 550, then 600, while
    // 650 lies past the end of the run.
    timer.SetInterval(50); // at 500: a fresh countdown
    runUntil(620);
    EXPECT_EQ(ticksOf("T"), (std::vector<std::int64_t>{550, 600}));

    // Built directly, since make() always sets a handler.
    TTimer bare(service, "bare"); // no handler: never runs
    bare.SetInterval(10);
    bare.SetEnabled(true);
    EXPECT_FALSE(bare.running());
}

TEST_F(Timers, SameValueKeepsTheCountdownAndANewValueRestartsIt)
{
    struct Case {
        const char* what;
        std::function<void(TTimer&)> assignAt40;
        std::int64_t firstTick;
    };
    const std::vector<Case> cases{
        {"same interval", [](TTimer& t) { t.SetInterval(100); }, 100},
        {"Enabled true again", [](TTimer& t) { t.SetEnabled(true); }, 100},
        {"new interval", [](TTimer& t) { t.SetInterval(80); }, 120},
        {"disable and enable", [](TTimer& t) { t.SetEnabled(false), t.SetEnabled(true); }, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock.set(0);
        ticks.clear();
        // Destroys the previous case's timer, so that only the new one can tick in this case.
        owned.clear();
        TTimer& timer = make("T", 100);
        timer.SetEnabled(true);
        runUntil(40);
        c.assignAt40(timer);
        // Stopping at the expected tick catches both mistakes. With a new interval of 80 set at
        // 40, the tick belongs at 120, and a kept countdown would show up as one at 100; with the
        // same interval, a restarted countdown would have nothing to show by 100.
        runUntil(c.firstTick);
        EXPECT_EQ(ticksOf("T"), (std::vector<std::int64_t>{c.firstTick}));
    }
}

TEST_F(Timers, DisablingInsideItsOwnHandlerStopsLaterTicks)
{
    TTimer* self = nullptr;
    int afterDisable = 0;
    TTimer& timer = make("T", 20, [&] {
        self->SetEnabled(false);
        ++afterDisable; // the running handler still finishes
    });
    // The handler has to exist before make() returns the timer, so it reaches the timer through
    // this pointer, which must be set before the first tick.
    self = &timer;
    timer.SetEnabled(true);
    runUntil(1000);
    EXPECT_EQ(ticksOf("T"), (std::vector<std::int64_t>{20}));
    EXPECT_EQ(afterDisable, 1);
}

TEST_F(Timers, ShortIntervalsRunAtTheTenMillisecondResolution)
{
    TTimer& timer = make("T", 7);
    timer.SetEnabled(true);
    runUntil(35);
    // A true period of 7 would give 7, 14, 21, 28 and 35 instead.
    EXPECT_EQ(ticksOf("T"), (std::vector<std::int64_t>{10, 20, 30}));
    EXPECT_EQ(timer.Interval(), 7u) << "the property keeps the value asked for";
}

TEST_F(Timers, MissedPeriodsMergeIntoOnePendingTickWithoutDrift)
{
    TTimer& timer = make("T", 10);
    timer.SetEnabled(true);
    // Set directly, because runUntil() would stop at each deadline and miss none.
    clock.set(35); // the periods due at 10, 20 and 30 were missed while something else ran
    EXPECT_TRUE(service.runOneDueTick());
    EXPECT_FALSE(service.runOneDueTick()) << "only one tick was pending";
    EXPECT_EQ(service.nextDeadline(), 40) << "the schedule keeps its phase";
    runUntil(50);
    // The late tick is recorded at 35, when it ran; the next ones come at 40 and 50, not at 45 and
    // 55.
    EXPECT_EQ(ticksOf("T"), (std::vector<std::int64_t>{35, 40, 50}));
}

TEST_F(Timers, ASlowHandlerDoesNotShiftTheSchedule)
{
    TTimer& timer = make("T", 30, [&] { clock.advance(7); });
    timer.SetEnabled(true);
    clock.set(30);
    service.runOneDueTick();
    EXPECT_EQ(clock.nowMs(), 37);
    // 30 + 30, counted from when the tick was due; counting from the handler's end would give 67.
    EXPECT_EQ(service.nextDeadline(), 60);
}

TEST_F(Timers, TicksDueTogetherRunInTimerOrder)
{
    TTimer& first = make("Timer1", 50);
    TTimer& second = make("Timer2", 50);
    second.SetEnabled(true); // enabled first, yet created second
    first.SetEnabled(true);
    runUntil(50);
    // The whole list is compared because ticksOf() looks at one timer at a time and would lose the
    // order between the two.
    EXPECT_EQ(ticks, (std::vector<Tick>{{"Timer1", 50}, {"Timer2", 50}}));
}

TEST_F(Timers, AHandlerMayRescheduleAnotherTimerAtOnce)
{
    TTimer& other = make("other", 100);
    other.SetEnabled(true);
    TTimer& changer = make("changer", 30, [&] { other.SetInterval(10); });
    changer.SetEnabled(true);
    runUntil(45);
    // The change at 30 starts a fresh countdown of 10, replacing the tick due at 100. The next
    // one, at 50, is past the end of the run.
    EXPECT_EQ(ticksOf("other"), (std::vector<std::int64_t>{40}));
}

TEST_F(Timers, ARefusedTimerRaisesAndLeavesTheRunningOnesAlone)
{
    TTimer& untouched = make("untouched", 10);
    untouched.SetEnabled(true);
    TTimer& changed = make("changed", 10);
    changed.SetEnabled(true);
    TTimer& refused = make("refused", 10);
    // Set only after the first two timers are running, so the refusal meets one timer being
    // enabled and one being changed.
    service.setRefusesNewTimers(true);
    try {
        refused.SetEnabled(true);
        FAIL() << "no error raised";
    } catch (const platform::PlatformError& error) {
        EXPECT_STREQ(error.what(), "Not enough timers available");
    }
    EXPECT_THROW(changed.SetInterval(20), platform::PlatformError) << "a new interval asks for a new timer";
    // Shows that the refused assignment still stored 20; otherwise this would be a new value and
    // raise again.
    EXPECT_NO_THROW(changed.SetInterval(20)) << "the same value asks for nothing";
    EXPECT_TRUE(refused.Enabled()) << "the property keeps the value assigned";

    runUntil(30);
    EXPECT_EQ(ticksOf("untouched"), (std::vector<std::int64_t>{10, 20, 30}));
    EXPECT_TRUE(ticksOf("refused").empty());
    // Not even the tick due at 10 under the old interval arrives: the refused change has already
    // ended that countdown.
    EXPECT_TRUE(ticksOf("changed").empty());
}

TEST_F(Timers, TickNowDeliversTheArmedTimersFirstTickAtOnce)
{
    TTimer& timer = make("Timer8", 7);
    timer.SetEnabled(true);
    service.tickNow(timer);
    EXPECT_EQ(ticksOf("Timer8"), (std::vector<std::int64_t>{0}));
    // The early tick, delivered at 0, does not use up the regular one, which stays due at 10, the
    // interval of 7 at the timer's resolution.
    EXPECT_EQ(service.nextDeadline(), 10);
}

// The replay tool's clock goes up to 2^53 - 1 ms, far past what nanoseconds hold in 64 bits.
TEST(VirtualClock, KeepsTheLongestTimeExactInMilliseconds)
{
    platform::VirtualClock clock;
    const std::int64_t longest = (std::int64_t{1} << 53) - 1;
    clock.set(longest);
    EXPECT_EQ(clock.nowMs(), longest);
    // About 9.0e15 ms would be 9.0e21 ns, while 64 bits end near 9.2e18, so the nanoseconds stop
    // at the maximum. The milliseconds therefore cannot be derived from them.
    EXPECT_EQ(clock.nowNs(), std::numeric_limits<std::int64_t>::max());
    clock.set(1234);
    EXPECT_EQ(clock.nowNs(), 1'234'000'000);
    EXPECT_EQ(clock.nowMs(), 1234);
}

} // namespace

// A handler may give its timer another handler while it runs: it still runs to its end with its
// own captures (the sanitizer build sees a use after free otherwise), and the next tick is the
// new handler's.
TEST_F(Timers, AHandlerThatReplacesItselfRunsToItsEnd)
{
    TTimer timer(service, "T");
    timer.SetInterval(10);
    // Forty characters are more than common standard libraries keep inside the string object, so
    // the captured name has storage of its own that would be freed along with the handler.
    timer.SetOnTimer([this, &timer, name = std::string(40, 'a')] {
        // Replaced first, so that the next line reads `this` and `name` from the captures of a
        // handler the timer no longer has.
        timer.SetOnTimer([this] { ticks.push_back({"second", clock.nowMs()}); });
        ticks.push_back({name, clock.nowMs()});
    });
    timer.SetEnabled(true);
    runUntil(25);
    EXPECT_EQ(ticks, (std::vector<Tick>{{std::string(40, 'a'), 10}, {"second", 20}}));
}
