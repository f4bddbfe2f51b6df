// brivona-trace-figures: the pacing figures of loop traces recorded away from the measuring tool
// (the ports' traced builds, bench/ports/): for each trace, over what came after its first input
// (the first key of the race), the ticks' lateness, Timer8's and its period, presents a second
// and how long a present took; then the median of each column over all the traces.
//   brivona-trace-figures TRACE...

#include "trace_analysis.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// One trace's figures.
struct TraceFigures {
    measure::TickFigures ticks;
    measure::PresentFigures presents;
    double presentsPerSecond = 0;
};

// Timer8's figures, or none when it never ticked.
const measure::TimerFigures* timer8(const TraceFigures& figures)
{
    const auto found = figures.ticks.timers.find(8);
    return found == figures.ticks.timers.end() ? nullptr : &found->second;
}

struct Column {
    const char* heading;
    std::optional<double> (*figure)(const TraceFigures&); // none: not in this trace
};

constexpr Column kColumns[] = {
    {"ticks", [](const TraceFigures& f) -> std::optional<double> { return f.ticks.ticks; }},
    {"lateness p50 ms", [](const TraceFigures& f) -> std::optional<double> { return f.ticks.lateness.p50; }},
    {"p99 ms", [](const TraceFigures& f) -> std::optional<double> { return f.ticks.lateness.p99; }},
    {"max ms", [](const TraceFigures& f) -> std::optional<double> { return f.ticks.lateness.max; }},
    {"Timer8 p50 ms",
     [](const TraceFigures& f) -> std::optional<double> {
         return timer8(f) ? std::optional(timer8(f)->lateness.p50) : std::nullopt;
     }},
    {"Timer8 p99 ms",
     [](const TraceFigures& f) -> std::optional<double> {
         return timer8(f) ? std::optional(timer8(f)->lateness.p99) : std::nullopt;
     }},
    // Its commonest, and the period between its ticks at that interval.
    {"Timer8 interval ms", [](const TraceFigures& f) -> std::optional<double> { return f.ticks.periodIntervalMs; }},
    {"period p50 ms", [](const TraceFigures& f) -> std::optional<double> { return f.ticks.period.p50; }},
    {"presents/s", [](const TraceFigures& f) -> std::optional<double> { return f.presentsPerSecond; }},
    {"present p50 ms", [](const TraceFigures& f) -> std::optional<double> { return f.presents.duration.p50; }},
    {"present p99 ms", [](const TraceFigures& f) -> std::optional<double> { return f.presents.duration.p99; }},
};
constexpr std::size_t kColumnCount = std::size(kColumns);

// From the first input to the last record; none when the trace holds no input.
bool raceWindow(const std::vector<measure::Record>& trace, measure::Window& window)
{
    for (const measure::Record& record : trace) {
        if (record.kind == measure::RecordKind::Input) {
            window = {record.timeNs, trace.back().timeNs + 1};
            return true;
        }
    }
    return false;
}

using Row = std::array<std::optional<double>, kColumnCount>;

void printRow(const std::string& name, const Row& row)
{
    std::printf("| %s |", name.c_str());
    for (const std::optional<double>& value : row) {
        std::printf(value ? " %.3f |" : " – |", value.value_or(0.0));
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: brivona-trace-figures TRACE...\n");
        return 2;
    }
    std::printf("| trace |");
    for (const Column& column : kColumns) {
        std::printf(" %s |", column.heading);
    }
    std::printf("\n|---|");
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        std::printf("---|");
    }
    std::printf("\n");
    std::vector<Row> all;
    for (int i = 1; i < argc; ++i) {
        const std::vector<measure::Record> trace = measure::readTrace(argv[i]);
        measure::Window window{};
        if (trace.empty() || !raceWindow(trace, window)) {
            std::fprintf(stderr, "brivona-trace-figures: %s holds no race (no record, or no input)\n", argv[i]);
            return 1;
        }
        const TraceFigures figures{measure::tickFigures(trace, window, 8), measure::presentFigures(trace, window),
                                   measure::presentsPerSecond(trace, window)};
        Row row;
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            row[column] = kColumns[column].figure(figures);
        }
        printRow(argv[i], row);
        all.push_back(row);
    }
    Row medians;
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        std::vector<double> values;
        for (const Row& row : all) {
            if (row[column]) {
                values.push_back(*row[column]);
            }
        }
        if (!values.empty()) {
            medians[column] = measure::quantile(values, 0.5);
        }
    }
    printRow("median", medians);
    return 0;
}
