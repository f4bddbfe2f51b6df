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

// Figures by name ("tick lateness p50 ms", ...), added to `figures`.
using Figures = std::map<std::string, double>;

// Each timer's lateness p50/p99/max and mean period, all timers' lateness together, and the
// periods of `periodTimer` (Timer8 for the game, 0 for the floor loop), over the ticks in `window`.
void tickFigures(const std::vector<Record>& trace, const Window& window, const std::string& prefix, int periodTimer,
                 Figures& figures);

// How long presents took (p50, p99 in ms), and the lateness of the ticks that fell due while one
// was under way (they wait for its end) apart from the others.
void presentFigures(const std::vector<Record>& trace, const Window& window, const std::string& prefix,
                    Figures& figures);

// How far the presents that show `timer`'s ticks keep its cadence: for each two such ticks in a
// row, |(time between their presents) - (time between their due times)|, p50 and p99 in ms.
void presentCadenceFigures(const std::vector<Record>& trace, const Window& window, const std::string& prefix, int timer,
                           Figures& figures);

// The same cadence as an outside probe saw it: each present taken at the first damage report
// (`damageNs`, in order) the X server gave for it.
void seenCadenceFigures(const std::vector<Record>& trace, const std::vector<std::int64_t>& damageNs,
                        const Window& window, const std::string& prefix, int timer, Figures& figures);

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
