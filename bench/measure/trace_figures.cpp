// brivona-trace-figures: the pacing figures of loop traces recorded away from the measuring tool
// (the ports' traced builds, bench/ports/): for each trace, over what came after its first input
// (the first key of the race), the ticks' lateness, Timer8's and its period, presents a second
// and how long a present took; then the median of each column over all the traces.
//   brivona-trace-figures TRACE...

#include "trace_analysis.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Column {
    const char* heading;
    const char* figure; // as tickFigures and presentFigures name it
};

constexpr Column kColumns[] = {
    {"ticks", "ticks"},
    {"lateness p50 ms", "tick lateness p50 ms"},
    {"p99 ms", "tick lateness p99 ms"},
    {"max ms", "tick lateness max ms"},
    {"Timer8 p50 ms", "Timer8 lateness p50 ms"},
    {"Timer8 p99 ms", "Timer8 lateness p99 ms"},
    {"Timer8 interval ms", "period interval ms"}, // its commonest
    {"period p50 ms", "period p50 ms"},           // between its ticks at that interval
    {"presents/s", "presents per second"},
    {"present p50 ms", "present duration p50 ms"},
    {"present p99 ms", "present duration p99 ms"},
};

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

void printRow(const std::string& name, const measure::Figures& figures)
{
    std::printf("| %s |", name.c_str());
    for (const Column& column : kColumns) {
        const auto found = figures.find(column.figure);
        std::printf(found == figures.end() ? " – |" : " %.3f |", found == figures.end() ? 0.0 : found->second);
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
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        std::printf("---|");
    }
    std::printf("\n");
    std::vector<measure::Figures> all;
    for (int i = 1; i < argc; ++i) {
        const std::vector<measure::Record> trace = measure::readTrace(argv[i]);
        measure::Window window{};
        if (trace.empty() || !raceWindow(trace, window)) {
            std::fprintf(stderr, "brivona-trace-figures: %s holds no race (no record, or no input)\n", argv[i]);
            return 1;
        }
        measure::Figures figures;
        measure::tickFigures(trace, window, "", 8, figures);
        measure::presentFigures(trace, window, "", figures);
        figures["presents per second"] = measure::presentsPerSecond(trace, window);
        printRow(argv[i], figures);
        all.push_back(figures);
    }
    measure::Figures medians;
    for (const Column& column : kColumns) {
        std::vector<double> values;
        for (const measure::Figures& figures : all) {
            if (const auto found = figures.find(column.figure); found != figures.end()) {
                values.push_back(found->second);
            }
        }
        if (!values.empty()) {
            medians[column.figure] = measure::quantile(values, 0.5);
        }
    }
    printRow("median", medians);
    return 0;
}
