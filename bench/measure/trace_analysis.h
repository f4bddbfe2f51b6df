#pragma once
// Reading loop traces and turning them into figures: percentiles of lateness and periods,
// presents per second, key-to-present latency.

#include "race_driver.h"
#include "trace_format.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace measure {

std::vector<Record> readTrace(const std::string& path);

// The q-quantile (0..1) of `values` by the nearest rank; 0 when there are none.
double quantile(std::vector<double> values, double q);
double mean(const std::vector<double>& values);

struct Window {
    std::int64_t fromNs;
    std::int64_t toNs;
    [[nodiscard]] bool holds(std::int64_t ns) const { return ns >= fromNs && ns < toNs; }
    [[nodiscard]] double seconds() const { return static_cast<double>(toNs - fromNs) / 1e9; }
};

// The median, the 99th percentile and the largest of some durations, in ms (0 of none).
struct Spread {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};
Spread spreadOf(const std::vector<double>& values);

struct TimerFigures {
    Spread lateness;
    double commonestIntervalMs = 0; // the interval it ran at most often
    double meanPeriodMs = 0;        // between its ticks at that interval
};

struct TickFigures {
    double ticks = 0;
    Spread lateness; // all timers' together
    // Ticks due at the same millisecond as one delivered before them, which wait for its handler.
    double tiedPercent = 0;
    Spread tiedLateness;
    Spread tiedAfterThePrevious; // from the tick delivered before
    Spread untiedLateness;
    std::map<int, TimerFigures> timers; // by the timer's number
    // The periods of the period timer at its commonest interval.
    double periodIntervalMs = 0;
    Spread period;
    double periodMeanMs = 0;
};

// Each timer's lateness and mean period, all timers' lateness together, and the periods of
// `periodTimer` (Timer8 for the game, 0 for the floor loop), over the ticks in `window`.
TickFigures tickFigures(const std::vector<Record>& trace, const Window& window, int periodTimer);

struct PresentFigures {
    Spread duration;
    // The ticks that fell due while a present was under way (they wait for its end), and the others.
    double ticksDuringPresentPercent = 0;
    Spread latenessDuringPresent;
    Spread latenessOtherwise;
};

PresentFigures presentFigures(const std::vector<Record>& trace, const Window& window);

// How far the presents that show `timer`'s ticks keep its cadence: for each two such ticks in a
// row, |(time between their presents) - (time between their due times)|.
Spread presentCadenceFigures(const std::vector<Record>& trace, const Window& window, int timer);

struct SeenCadence {
    Spread deviation;
    double presents = 0; // the presents the probe saw
};

// The same cadence as an outside probe saw it: each present taken at the first damage report
// (`damageNs`, in order) the X server gave for it.
SeenCadence seenCadenceFigures(const std::vector<Record>& trace, const std::vector<std::int64_t>& damageNs,
                               const Window& window, int timer);

double presentsPerSecond(const std::vector<Record>& trace, const Window& window);
double ticksPerSecond(const std::vector<Record>& trace, const Window& window);
// The distinct moments a perfect loop must wake for (ticks and inputs less than half a
// millisecond after the one before are the same wake-up), per second.
double wakeMomentsPerSecond(const std::vector<Record>& trace, const Window& window);
// The fewest system calls a second that a loop could show the same race with: one sleep for each
// wake-up moment, and for each present the request and the reply of its round trip to the server.
double minimumSyscallsPerSecond(const std::vector<Record>& trace, const Window& window);

// From each steering key sent to the present that showed it, in milliseconds.
std::vector<double> keyToPresentMs(const std::vector<Record>& trace, const std::vector<SentKey>& keys);

// The first present's time, or -1.
std::int64_t firstPresentNs(const std::vector<Record>& trace);

// The records of `trace` up to its first present and that present's areas: what the bare window
// replays to show the game's first frame and nothing after it.
std::vector<Record> untilFirstPresent(const std::vector<Record>& trace);

} // namespace measure
