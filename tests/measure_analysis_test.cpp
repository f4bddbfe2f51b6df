// The measuring tool's arithmetic (bench/measure/): the figures it reports come from these.

#include "trace_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using measure::Record;
using measure::RecordKind;

// Records, windows and probe reports carry integer nanoseconds, while latenesses, periods and
// durations come back as doubles in milliseconds. Inputs are scaled by this constant; expected
// figures are mostly written in plain milliseconds.
constexpr std::int64_t kMs = 1'000'000;

// The record's own time is when the tick ran and its value is when it was due, so lateness is the
// difference: tick(8, 30, 0.6) runs at 30.6 ms and was due at 30. The cast drops any fraction of a
// nanosecond, and a whole one lost (1e-6 ms) would already fail the 1e-9 tolerances below.
Record tick(int timer, std::int64_t dueMs, double lateMs)
{
    return {dueMs * kMs + static_cast<std::int64_t>(lateMs * kMs), dueMs * kMs, RecordKind::Tick, timer};
}

TEST(MeasureQuantile, NearestRank)
{
    struct Case {
        std::vector<double> values;
        double q;
        double expected;
    };
    // The rank is q times the count, rounded up and at least 1, in sorted order: 0.99 of four
    // values gives 3.96, so the 4th. The result is an element of the list, never a mean of two,
    // hence 2 and not 2.5 for the median of 1 to 4. An empty list gives 0.
    const Case cases[] = {
        {{}, 0.5, 0},           {{7}, 0.99, 7},         {{3, 1, 2}, 0.5, 2},     {{1, 2, 3, 4}, 0.5, 2},
        {{1, 2, 3, 4}, 1.0, 4}, {{4, 3, 2, 1}, 0.0, 1}, {{1, 2, 3, 4}, 0.99, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(measure::quantile(c.values, c.q), c.expected) << c.values.size() << " values, q " << c.q;
    }
}

TEST(MeasureTicks, LatenessPerTimerAndPeriodsOnlyBetweenTicksOfOneCountdown)
{
    // Timer8 every 10 ms, late by 0.1 ms except one tick 0.6 ms late; restarted at 57 ms (a new
    // interval): the gap across the restart is not a period. Timer1 once, late 0.2 ms.
    const std::vector<Record> trace{tick(8, 10, 0.1), tick(8, 20, 0.1), tick(1, 25, 0.2), tick(8, 30, 0.6),
                                    tick(8, 40, 0.1), tick(8, 67, 0.1), tick(8, 77, 0.1), tick(8, 500, 9)};
    // Timer8 runs at 10.1, 20.1, 30.6, 40.1, 67.1 and 77.1 ms inside the window. Periods are
    // measured between these run times, not the due times, which is why one late tick yields both
    // a 10.5 and a 9.5.
    const measure::TickFigures figures = measure::tickFigures(trace, {0, 100 * kMs}, 8);
    EXPECT_EQ(figures.ticks, 7) << "the tick at 500 ms lies outside the window";
    EXPECT_NEAR(figures.lateness.p50, 0.1, 1e-9);
    EXPECT_NEAR(figures.lateness.max, 0.6, 1e-9);
    EXPECT_NEAR(figures.timers.at(1).lateness.max, 0.2, 1e-9);
    EXPECT_EQ(figures.periodIntervalMs, 10);
    EXPECT_NEAR(figures.periodMeanMs, 10, 1e-9) << "10.5, 9.5, 10 and 10; not the 27 across the restart";
    EXPECT_NEAR(figures.period.p99, 10.5, 1e-9);
    EXPECT_NEAR(figures.timers.at(8).meanPeriodMs, 10, 1e-9);

    // Three ticks share the due time of 10 ms, but the first to run waits for no other and counts
    // as untied: two tied out of four is 50 percent. The tied latenesses are 0.3 and 0.5 ms, the
    // untied ones 0.1 twice.
    const std::vector<Record> ties{tick(8, 10, 0.1), tick(1, 10, 0.3), tick(2, 10, 0.5), tick(8, 20, 0.1)};
    const measure::TickFigures tied = measure::tickFigures(ties, {0, 100 * kMs}, 8);
    EXPECT_EQ(tied.tiedPercent, 50) << "Timer1 and Timer2 wait for Timer8 at 10 ms";
    EXPECT_NEAR(tied.tiedLateness.p99, 0.5, 1e-9);
    EXPECT_NEAR(tied.untiedLateness.p99, 0.1, 1e-9);
    EXPECT_NEAR(tied.tiedAfterThePrevious.p50, 0.2, 1e-9) << "Timer1 0.2 ms after Timer8";
    EXPECT_NEAR(tied.tiedAfterThePrevious.p99, 0.2, 1e-9) << "Timer2 0.2 ms after Timer1, not after Timer8";
}

TEST(MeasureKeys, FromTheKeySentToThePresentThatFollowsItsInput)
{
    // Each latency starts at the sending time given here, not at the Input record: '4' is sent at
    // 100 ms and presented at 101.5, so it counts 1.5 ms and not 0.5. The two '6' keys must each
    // be matched with their own input.
    const std::vector<measure::SentKey> keys{{'4', 100 * kMs}, {'8', 200 * kMs}, {'6', 300 * kMs}, {'6', 400 * kMs}};
    const std::vector<Record> trace{
        {101 * kMs, 0, RecordKind::Input, '4'},
        {101 * kMs + kMs / 2, 0, RecordKind::Present, 1},
        {202 * kMs, 0, RecordKind::Input, '8'},
        {203 * kMs, 0, RecordKind::Present, 1}, // not steering
        {300 * kMs + kMs / 4, 0, RecordKind::Input, '6'},
        {309 * kMs, 0, RecordKind::Present, 1}, // nothing shown at once
        {401 * kMs, 0, RecordKind::Input, '6'},
        {402 * kMs, 0, RecordKind::Present, 1},
    };
    // Left out are '8', which would have given 3 ms, and the first '6', whose next present comes
    // 8.75 ms after its input and is not taken as its answer.
    EXPECT_EQ(measure::keyToPresentMs(trace, keys), (std::vector<double>{1.5, 2.0}));
}

TEST(MeasurePresents, TicksDueDuringAPresentAreToldApart)
{
    const std::vector<Record> trace{
        {10 * kMs, 0, RecordKind::PresentBegins, 0},
        {11 * kMs, 0, RecordKind::Present, 1},
        tick(8, 10, 1.2), // fell due while the present was under way
        tick(8, 20, 0.1),
        {20 * kMs + kMs / 5, 0, RecordKind::PresentBegins, 0},
        {20 * kMs + kMs / 2, 0, RecordKind::Present, 1},
    };
    // A tick belongs to a present by its due time, not by when it ran: the first is due at 10 ms,
    // just as the present begins, and runs at 11.2, after it ended. The second is due at 20 ms,
    // before the present that begins at 20.2, though it runs earlier still than that present.
    const measure::PresentFigures figures = measure::presentFigures(trace, {0, 100 * kMs});
    EXPECT_NEAR(figures.duration.p50, 0.3, 1e-9);
    EXPECT_NEAR(figures.duration.p99, 1.0, 1e-9);
    EXPECT_EQ(figures.ticksDuringPresentPercent, 50);
    EXPECT_NEAR(figures.latenessDuringPresent.p50, 1.2, 1e-9);
    EXPECT_NEAR(figures.latenessOtherwise.p50, 0.1, 1e-9);
}

TEST(MeasurePresents, CadenceOfATimersPresentsAgainstItsDueTimes)
{
    // Timer8 due every 10 ms; each tick shown by the first present after it. The third present
    // comes 1.5 ms late (a Timer1 present before it does not count), the fourth on time again.
    const Record present10{10 * kMs + kMs / 2, 0, RecordKind::Present, 1};
    const Record present20{20 * kMs + kMs / 2, 0, RecordKind::Present, 1};
    const Record present25{25 * kMs, 0, RecordKind::Present, 1};
    const Record present32{32 * kMs, 0, RecordKind::Present, 1};
    const Record present40{40 * kMs + kMs / 2, 0, RecordKind::Present, 1};
    const std::vector<Record> trace{tick(8, 10, 0.1), present10, tick(8, 20, 0.1), present20, tick(1, 25, 0), present25,
                                    tick(8, 30, 0.1), present32, tick(8, 40, 0.1), present40};
    // Spacing between presents is compared with spacing between due times, without sign: 10.5,
    // 20.5, 32 and 40.5 ms are 10, 11.5 and 8.5 apart where 10 was due. One late present therefore
    // counts twice, once on each side.
    const measure::Spread deviation = measure::presentCadenceFigures(trace, {0, 100 * kMs}, 8);
    EXPECT_NEAR(deviation.p50, 1.5, 1e-9) << "0, 1.5 and 1.5";
    EXPECT_NEAR(deviation.p99, 1.5, 1e-9);

    const measure::Spread none = measure::presentCadenceFigures(trace, {0, 15 * kMs}, 8);
    EXPECT_EQ(none.p99, 0) << "one tick in the window: no pair";
}

TEST(MeasurePresents, CadenceAsTheProbeSawIt)
{
    // Timer8's presents begin at 10, 20, 30 and 40 ms and end 0.5 ms later. The probe saw the
    // first at 10.2 ms, the second 1 ms late at 21 ms, none for the third (its next report is the
    // fourth's), the fourth at 40.1 ms: one pair, 10 and 20 ms; none across the missed one.
    std::vector<Record> trace;
    // The tick and the start of its present share one time, so the order of insertion alone puts
    // the tick first.
    for (const std::int64_t ms : {10, 20, 30, 40}) {
        trace.push_back(tick(8, ms, 0));
        trace.push_back({ms * kMs, 0, RecordKind::PresentBegins, 0});
        trace.push_back({ms * kMs + kMs / 2, 0, RecordKind::Present, 1});
    }
    const std::vector<std::int64_t> reports{10 * kMs + kMs / 5, 21 * kMs, 40 * kMs + kMs / 10};
    // The report at 40.1 ms comes after the fourth present began, so it cannot stand for the
    // third. Pairing 21 with 40.1 across the gap would add a deviation of 0.9 ms (19.1 for 20) and
    // raise the p99 checked below.
    const measure::SeenCadence seen = measure::seenCadenceFigures(trace, reports, {0, 100 * kMs}, 8);
    EXPECT_EQ(seen.presents, 3);
    EXPECT_NEAR(seen.deviation.p50, 0.8, 1e-9) << "21 - 10.2 = 10.8 ms for 10";
    EXPECT_NEAR(seen.deviation.p99, 0.8, 1e-9) << "no pair from 21 to 40.1 ms";
}

TEST(MeasureStartUp, TheFirstFrameIsTheFirstPresentWithItsAreasAndNothingAfter)
{
    const Record start{1 * kMs, 0, RecordKind::Start, 0};
    const Record input{2 * kMs, 0, RecordKind::Input, -1};
    const Record begins{3 * kMs, 0, RecordKind::PresentBegins, 0};
    const Record present{4 * kMs, 130210, RecordKind::Present, 2};
    const Record area1{4 * kMs, measure::packArea(0, 0, 290, 449), RecordKind::Area, 0};
    const Record area2{4 * kMs, measure::packArea(10, 20, 30, 40), RecordKind::Area, 0};
    const Record later{5 * kMs, 0, RecordKind::PresentBegins, 0};
    const Record tickAfter = tick(8, 6, 0.1);
    struct Case {
        const char* what;
        std::vector<Record> trace;
        std::vector<Record> expected;
        std::int64_t firstPresentNs;
    };
    // The cut goes by position: areas are kept only while they directly follow the first present,
    // so the same area1 repeated after a later record is dropped. Without a present nothing is
    // kept, not even the start, and the time is -1.
    const Case cases[] = {
        {"empty", {}, {}, -1},
        {"no present", {start, input, begins}, {}, -1},
        {"the present ends the trace", {start, begins, present, area1}, {start, begins, present, area1}, 4 * kMs},
        {"later records left out",
         {start, input, begins, present, area1, area2, later, present, area1, tickAfter},
         {start, input, begins, present, area1, area2},
         4 * kMs},
    };
    const auto same = [](const Record& a, const Record& b) {
        return a.timeNs == b.timeNs && a.value == b.value && a.kind == b.kind && a.detail == b.detail;
    };
    // The four-iterator std::equal also fails on differing lengths, so a record too many or too
    // few is caught as well as a changed one.
    for (const Case& c : cases) {
        const std::vector<Record> kept = measure::untilFirstPresent(c.trace);
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), c.expected.begin(), c.expected.end(), same)) << c.what;
        EXPECT_EQ(measure::firstPresentNs(c.trace), c.firstPresentNs) << c.what;
    }
}

} // namespace
