// The pacing floor: a loop that sleeps to absolute 10 ms deadlines on CLOCK_MONOTONIC with
// clock_nanosleep(TIMER_ABSTIME), with the game's 1 us of timer slack, and does nothing else. Records each wake-up with
// its deadline in the loop trace's format.
//   floor-sleep SECONDS TRACE_FILE

#include "trace_format.h"

#include <sys/prctl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor-sleep SECONDS TRACE_FILE\n");
        return 2;
    }
    constexpr std::int64_t kPeriodNs = 10'000'000;
    const std::int64_t ticks = static_cast<std::int64_t>(std::atof(argv[1]) * 1e9) / kPeriodNs;
    prctl(PR_SET_TIMERSLACK, 1000UL); // as the game sleeps
    std::vector<measure::Record> records;
    records.reserve(static_cast<std::size_t>(ticks) + 1);
    std::int64_t due = measure::monotonicNs();
    records.push_back({due, due, measure::RecordKind::Start, 0});
    for (std::int64_t i = 0; i < ticks; ++i) {
        due += kPeriodNs;
        const timespec until{static_cast<time_t>(due / 1'000'000'000), static_cast<long>(due % 1'000'000'000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
        }
        records.push_back({measure::monotonicNs(), due, measure::RecordKind::Tick, 0});
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "floor-sleep: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fwrite(records.data(), sizeof(measure::Record), records.size(), file);
    return std::fclose(file) == 0 ? 0 : 1;
}
