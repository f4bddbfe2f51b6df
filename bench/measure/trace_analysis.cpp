/*
 * Turns the raw records of a loop trace into timing figures, each computed by its own pass over
 * the same record vector, which is left unchanged. The passes depend on records lying in the order
 * they were written: a tick is matched with a later present, a present's end with the start before
 * it, a key with the next input. Which ticks count is decided by when they were delivered, not by
 * when they fell due. Times stay whole nanoseconds until a difference has been taken, and only
 * then become milliseconds. Nearly all the sample lists end in the same nearest-rank quantile, so
 * empty ones come out as 0.
 */
#include "trace_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <numeric>

namespace measure {

// A file that cannot be opened gives the same empty vector as one without records, so callers
// can't tell the two apart. The bytes are read straight into Record, so the writer must have used
// the same layout and byte order.
std::vector<Record> readTrace(const std::string& path)
{
    std::vector<Record> records;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return records;
    }
    Record record{};
    // A cut-off record at the end makes fread return 0 and is dropped; the whole ones before it
    // are kept.
    while (std::fread(&record, sizeof record, 1, file) == 1) {
        records.push_back(record);
    }
    std::fclose(file);
    return records;
}

// Takes its values by copy because it sorts them; the caller's order survives.
double quantile(std::vector<double> values, double q)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // The rank counts from 1: for 10 values, q = 0.99 gives ceil(9.9) = 10, the largest, and q =
    // 0.5 gives 5, the fifth smallest. No interpolation, so the result is always one of the
    // samples.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    // q = 0 gives rank 0, which the clamp lifts to 1; without it the index would wrap round.
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double mean(const std::vector<double>& values)
{
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

Spread spreadOf(const std::vector<double>& values)
{
    // At q = 1.0 the rank equals the count, which makes the third figure the maximum.
    return {quantile(values, 0.50), quantile(values, 0.99), quantile(values, 1.0)};
}

// One pass sorts each tick's lateness into several lists at once; the spreads are taken after it.
// A timer's first tick in the window has no predecessor there and so adds a lateness but no
// period.
TickFigures tickFigures(const std::vector<Record>& trace, const Window& window, int periodTimer)
{
    std::map<int, std::vector<double>> lateness;
    // Time between a timer's ticks, by the time between their due times: a tick's period is the
    // interval it was set to; a restart (a new interval, a new race) starts a new countdown.
    std::map<int, std::map<std::int64_t, std::vector<double>>> periods;
    std::map<int, Record> last;
    std::vector<double> all;
    // A tick due at the same moment as one delivered before it waits for that one's handler and
    // the composing of its repaint (whose present goes with the next one).
    std::vector<double> tied;
    std::vector<double> untied;
    std::vector<double> tiedAfterThePrevious; // from the tick delivered before it to this one
    std::int64_t lastDue = -1;
    std::int64_t lastTickNs = -1;
    for (const Record& record : trace) {
        if (record.kind != RecordKind::Tick || !window.holds(record.timeNs)) {
            continue;
        }
        const double late = static_cast<double>(record.timeNs - record.value) / 1e6;
        lateness[record.detail].push_back(late);
        all.push_back(late);
        (record.value == lastDue ? tied : untied).push_back(late);
        if (record.value == lastDue) {
            tiedAfterThePrevious.push_back(static_cast<double>(record.timeNs - lastTickNs) / 1e6);
        }
        // The latest due time so far is kept, not the last one seen: with ticks due at 100, 90 and
        // 100, the third still counts as tied.
        lastDue = std::max(lastDue, record.value);
        lastTickNs = record.timeNs;
        if (const auto previous = last.find(record.detail); previous != last.end()) {
            // Keyed by the distance between due times, filled with the distance between
            // deliveries: ticks due at 100 and 136 ms but delivered at 101 and 139 ms add 38 ms
            // under the 36 ms interval.
            periods[record.detail][record.value - previous->second.value].push_back(
                static_cast<double>(record.timeNs - previous->second.timeNs) / 1e6);
        }
        last[record.detail] = record;
    }
    // The periods at the interval a timer ran at most often.
    const auto commonest = [&periods](int timer) -> std::pair<std::int64_t, std::vector<double>> {
        std::pair<std::int64_t, std::vector<double>> best{0, {}};
        for (const auto& [due, values] : periods[timer]) {
            // Strictly more samples are needed to win, and the map runs upwards, so the shorter of
            // two equally frequent intervals is chosen. A timer with no periods keeps the interval
            // 0 and an empty list.
            if (values.size() > best.second.size()) {
                best = {due, values};
            }
        }
        return best;
    };
    TickFigures figures;
    figures.lateness = spreadOf(all);
    figures.ticks = static_cast<double>(all.size());
    figures.tiedPercent = all.empty() ? 0 : static_cast<double>(tied.size()) / static_cast<double>(all.size()) * 100;
    figures.tiedLateness = spreadOf(tied);
    figures.tiedAfterThePrevious = spreadOf(tiedAfterThePrevious);
    figures.untiedLateness = spreadOf(untied);
    for (const auto& [timer, values] : lateness) {
        const auto [interval, samples] = commonest(timer);
        figures.timers[timer] = {spreadOf(values), static_cast<double>(interval) / 1e6, mean(samples)};
    }
    const auto [interval, samples] = commonest(periodTimer);
    figures.periodIntervalMs = static_cast<double>(interval) / 1e6;
    figures.period = spreadOf(samples);
    figures.periodMeanMs = mean(samples);
    return figures;
}

// The first pass collects the presents as time windows, the second sorts ticks by whether their
// due time falls into one. A present belongs to the window if it began there, even when it ended
// later.
PresentFigures presentFigures(const std::vector<Record>& trace, const Window& window)
{
    PresentFigures figures;
    std::vector<double> durations;
    std::vector<Window> presents;
    std::int64_t begins = -1;
    for (const Record& record : trace) {
        if (record.kind == RecordKind::PresentBegins) {
            begins = record.timeNs;
        } else if (record.kind == RecordKind::Present && begins >= 0 && window.holds(begins)) {
            durations.push_back(static_cast<double>(record.timeNs - begins) / 1e6);
            presents.push_back({begins, record.timeNs});
        }
    }
    figures.duration = spreadOf(durations);
    std::vector<double> duringPresent;
    std::vector<double> otherwise;
    auto present = presents.begin();
    for (const Record& record : trace) {
        if (record.kind != RecordKind::Tick || !window.holds(record.timeNs)) {
            continue;
        }
        // The search resumes where the last tick left it, so presents that ended by then are not
        // looked at again.
        present = std::find_if(present, presents.end(), [&](const Window& p) { return p.toNs > record.value; });
        // With a present from 10 to 14 ms, a tick due at 12 and delivered at 15 ms counts as
        // during it, 3 ms late; one due at exactly 14 does not.
        const bool during = present != presents.end() && present->holds(record.value);
        (during ? duringPresent : otherwise).push_back(static_cast<double>(record.timeNs - record.value) / 1e6);
    }
    const double ticks = static_cast<double>(duringPresent.size() + otherwise.size());
    figures.ticksDuringPresentPercent = ticks > 0 ? static_cast<double>(duringPresent.size()) / ticks * 100 : 0;
    figures.latenessDuringPresent = spreadOf(duringPresent);
    figures.latenessOtherwise = spreadOf(otherwise);
    return figures;
}

namespace {

// Each tick of `timer` in `window` with the present that showed it (the first one begun after it).
struct ShownTick {
    std::int64_t dueNs;
    std::int64_t presentBeginsNs;
    std::int64_t presentEndsNs;
};

// At most one tick is pending. A second tick before the next present replaces the first, so each
// present is credited to the latest tick only. The window limits the ticks, not the presents: the
// last tick's present may end after it.
std::vector<ShownTick> shownTicks(const std::vector<Record>& trace, const Window& window, int timer)
{
    std::vector<ShownTick> shown;
    std::int64_t pendingDue = -1; // a tick of `timer` not shown yet
    std::int64_t begins = -1;
    for (const Record& record : trace) {
        if (record.kind == RecordKind::Tick && record.detail == timer && window.holds(record.timeNs)) {
            pendingDue = record.value;
            // A start recorded before this tick must not be taken for the start of the present
            // that shows it.
            begins = -1;
        } else if (record.kind == RecordKind::PresentBegins && pendingDue >= 0) {
            begins = record.timeNs;
        } else if (record.kind == RecordKind::Present && pendingDue >= 0) {
            // Without a start recorded since the tick, the end stands in for it.
            shown.push_back({pendingDue, begins >= 0 ? begins : record.timeNs, record.timeNs});
            pendingDue = -1;
        }
    }
    return shown;
}

// Cannot clash with a real due time, since shownTicks only returns ticks whose due time is 0 or
// more.
constexpr std::int64_t kGap = -1;

// |(time between two shown moments in a row) - (time between their ticks' due times)|, in ms; no
// pair across a kGap.
Spread cadenceFigures(const std::vector<std::pair<std::int64_t, std::int64_t>>& dueAndShown)
{
    std::vector<double> deviations;
    for (std::size_t i = 1; i < dueAndShown.size(); ++i) {
        if (dueAndShown[i - 1].first == kGap || dueAndShown[i].first == kGap) {
            continue;
        }
        // Ticks due 36 ms apart but shown 39 ms apart drift by 3 ms; shown 33 ms apart they drift
        // by -3, which counts the same.
        const std::int64_t drift =
            (dueAndShown[i].second - dueAndShown[i - 1].second) - (dueAndShown[i].first - dueAndShown[i - 1].first);
        deviations.push_back(static_cast<double>(std::llabs(drift)) / 1e6);
    }
    return spreadOf(deviations);
}

} // namespace

// The end of the present is taken as the moment its tick was shown.
Spread presentCadenceFigures(const std::vector<Record>& trace, const Window& window, int timer)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> dueAndShown;
    for (const ShownTick& tick : shownTicks(trace, window, timer)) {
        dueAndShown.emplace_back(tick.dueNs, tick.presentEndsNs);
    }
    return cadenceFigures(dueAndShown);
}

SeenCadence seenCadenceFigures(const std::vector<Record>& trace, const std::vector<std::int64_t>& damageNs,
                               const Window& window, int timer)
{
    // A present's pixels reach the server while it is under way: its first report comes between
    // its start and shortly after its end (the probe reads them a little later).
    constexpr std::int64_t kReportSlackNs = 2'000'000;
    std::vector<std::pair<std::int64_t, std::int64_t>> dueAndSeen;
    auto report = damageNs.begin();
    for (const ShownTick& tick : shownTicks(trace, window, timer)) {
        // Needs the reports in ascending order; the search never goes back, as the presents come
        // in order too.
        report = std::lower_bound(report, damageNs.end(), tick.presentBeginsNs);
        // No report is left for this present or a later one, so the rest are neither counted nor
        // marked as gaps.
        if (report == damageNs.end()) {
            break;
        }
        // For a present from 10 to 12 ms, a first report at 13.5 ms is accepted, while one at 14.5
        // ms leaves a gap.
        if (*report <= tick.presentEndsNs + kReportSlackNs) {
            dueAndSeen.emplace_back(tick.dueNs, *report);
        } else {
            dueAndSeen.emplace_back(kGap, kGap); // one the probe did not see: no pair across it
        }
    }
    return {cadenceFigures(dueAndSeen),
            static_cast<double>(std::count_if(dueAndSeen.begin(), dueAndSeen.end(),
                                              [](const auto& pair) { return pair.first != kGap; }))};
}

// Counts presents by their end. The window must have a length above zero, as it is the divisor
// here and in the other rates.
double presentsPerSecond(const std::vector<Record>& trace, const Window& window)
{
    const auto count = std::count_if(trace.begin(), trace.end(), [&](const Record& r) {
        return r.kind == RecordKind::Present && window.holds(r.timeNs);
    });
    return static_cast<double>(count) / window.seconds();
}

double ticksPerSecond(const std::vector<Record>& trace, const Window& window)
{
    const auto count = std::count_if(trace.begin(), trace.end(), [&](const Record& r) {
        return r.kind == RecordKind::Tick && window.holds(r.timeNs);
    });
    return static_cast<double>(count) / window.seconds();
}

double wakeMomentsPerSecond(const std::vector<Record>& trace, const Window& window)
{
    constexpr std::int64_t kSameWakeNs = 500'000;
    // Far enough back that the first event always counts as a wake-up, yet halved so that the
    // subtraction below does not overflow.
    std::int64_t last = std::numeric_limits<std::int64_t>::min() / 2;
    int moments = 0;
    for (const Record& r : trace) {
        if ((r.kind == RecordKind::Tick || r.kind == RecordKind::Input) && window.holds(r.timeNs)) {
            if (r.timeNs - last > kSameWakeNs) {
                ++moments;
            }
            // Moves on with every event, so close ones chain: events at 0, 0.4 and 0.8 ms are one
            // moment, though the last is more than 0.5 ms from the first.
            last = r.timeNs;
        }
    }
    return moments / window.seconds();
}

double minimumSyscallsPerSecond(const std::vector<Record>& trace, const Window& window)
{
    return wakeMomentsPerSecond(trace, window) + 2 * presentsPerSecond(trace, window);
}

// Keys must come in the order they were sent, because the search through the trace only moves
// forward.
std::vector<double> keyToPresentMs(const std::vector<Record>& trace, const std::vector<SentKey>& keys)
{
    std::vector<double> latencies;
    auto record = trace.begin();
    for (const SentKey& key : keys) {
        // The key's own input event: the next typed character that is this key, after it was sent.
        record = std::find_if(record, trace.end(), [&](const Record& r) {
            return r.kind == RecordKind::Input && r.detail == key.character && r.timeNs >= key.atNs;
        });
        if (record == trace.end()) {
            break;
        }
        const auto shown =
            std::find_if(record, trace.end(), [](const Record& r) { return r.kind == RecordKind::Present; });
        // Only the steering keys always change the picture at once (unless the race is frozen).
        const bool steering = key.character == '4' || key.character == '6';
        // A present that ends 2 ms or more after the input is not credited to the key. The latency
        // itself runs from the sending: sent at 100.0, read at 100.6 and shown at 101.8 ms gives
        // 1.8 ms.
        if (steering && shown != trace.end() && shown->timeNs - record->timeNs < 2'000'000) {
            latencies.push_back(static_cast<double>(shown->timeNs - key.atNs) / 1e6);
        }
        // Steps past the matched input, for other keys too, so that the same character typed twice
        // is matched with two events.
        ++record;
    }
    return latencies;
}

std::int64_t firstPresentNs(const std::vector<Record>& trace)
{
    const auto first =
        std::find_if(trace.begin(), trace.end(), [](const Record& r) { return r.kind == RecordKind::Present; });
    return first == trace.end() ? -1 : first->timeNs;
}

std::vector<Record> untilFirstPresent(const std::vector<Record>& trace)
{
    auto end = std::find_if(trace.begin(), trace.end(), [](const Record& r) { return r.kind == RecordKind::Present; });
    if (end == trace.end()) {
        return {};
    }
    // The areas directly follow their present, so the first record of another kind ends them:
    // Start, Tick, Present, Area, Area, Tick keeps the first five.
    end = std::find_if(std::next(end), trace.end(), [](const Record& r) { return r.kind != RecordKind::Area; });
    return {trace.begin(), end};
}

} // namespace measure
