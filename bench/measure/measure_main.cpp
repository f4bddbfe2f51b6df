// brivona-measure: plays real races against the game under the X server in $DISPLAY (Xvfb) with
// the real SDL backend, and reports from the game's own loop trace (brivona-traced) its pacing,
// presents, key-to-present latency, CPU, system calls, start-up and memory, beside the same
// figures of the floor programs run beside it in the same run: floor-sleep (absolute 10 ms
// deadlines with clock_nanosleep, 1 us of slack) and floor-window (a bare SDL window in C that
// wakes at the moments the game woke for in the run before and presents the same areas then, its
// window read every 15 ms as the game's is). Medians of the runs after a warm-up race. Not a
// test: nothing here passes or fails.
// Start-up is measured apart: the game and the bare window started in turn, each from fork() to
// its first present, with the X server in the same state for both.
//   brivona-measure [--runs N] [--first-gear SECONDS] [--top-gear SECONDS] [--starts N] [--work DIR]

#include "damage_probe.h"
#include "process_probe.h"
#include "race_driver.h"
#include "trace_analysis.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using measure::monotonicNs;
using measure::Spread;

struct Options {
    int runs = 3;
    double firstGearSeconds = 7; // then the same race at top gear: 16 s of race are 67 s at top gear
    double topGearSeconds = 30;
    int starts = 15; // of each program, for the start-up figures
    std::string work = "/tmp/brivona-measure";
};

// CPU and system calls of `process` over one stretch; the stretch's window.
struct Stretch {
    measure::Window window{};
    double cpuPercent = 0;
    std::optional<measure::SyscallCounter::Counts> syscalls;
};

// What one stretch of racing cost: -1 where it was not measured (no perf for the system calls).
struct StretchFigures {
    double cpuPercent = -1;
    double syscallsPerSecond = -1;
    double eagainPerSecond = -1;
    double presentsPerSecond = -1;
    double ticksPerSecond = -1;
    double wakeUpsPerSecond = -1;
    double minimumSyscallsPerSecond = -1; // the race's, as a perfect loop would show it
};

// One run's figures: the game's, floor-sleep's ("floor") and floor-window's.
struct RunFigures {
    measure::TickFigures gameTicks; // the whole race
    measure::TickFigures gameFirstGearTicks;
    measure::TickFigures floorTicks;
    measure::TickFigures floorWindowTicks;
    measure::PresentFigures gamePresents;
    measure::PresentFigures floorPresents; // the bare window's
    Spread gamePresentCadence;             // first gear
    Spread floorPresentCadence;
    measure::SeenCadence gameSeenCadence;
    measure::SeenCadence floorSeenCadence;
    StretchFigures gameFirstGear;
    StretchFigures gameTopGear;
    StretchFigures floorFirstGear;
    StretchFigures floorTopGear;
    Spread gameKeyToPresent;
    Spread floorKeyToPresent;
    double gameKeysMeasured = 0;
    double gamePeakRssMb = -1;
    double floorWindowPeakRssMb = -1;
    double gameCrashesFirstGear = 0;
    double gameCrashesTopGear = 0;
};

// Start-up, medians of the starts: -1 where nothing was measured.
struct StartUpFigures {
    double gameFirstFrameMs = -1;
    double gameFirstFrameP90Ms = -1;
    double floorFirstFrameMs = -1;
    double floorFirstFrameP90Ms = -1;
    double startsMeasured = -1;
    double floorPeakRssMb = -1;
};

// Every figure of one run, named as the run's raw figures.tsv names it, for that file and for the
// medians over the runs.
template <typename Visit>
void eachFigure(const std::string& name, Spread& spread, Visit& visit)
{
    visit(name + " p50 ms", spread.p50);
    visit(name + " p99 ms", spread.p99);
    visit(name + " max ms", spread.max);
}

template <typename Visit>
void eachFigure(const std::string& prefix, measure::TickFigures& ticks, Visit& visit)
{
    visit(prefix + "ticks", ticks.ticks);
    eachFigure(prefix + "tick lateness", ticks.lateness, visit);
    visit(prefix + "ticks due with an earlier one %", ticks.tiedPercent);
    eachFigure(prefix + "tied lateness", ticks.tiedLateness, visit);
    eachFigure(prefix + "tied after the previous", ticks.tiedAfterThePrevious, visit);
    eachFigure(prefix + "untied lateness", ticks.untiedLateness, visit);
    for (auto& [timer, figures] : ticks.timers) {
        const std::string name = prefix + "Timer" + std::to_string(timer) + " ";
        eachFigure(name + "lateness", figures.lateness, visit);
        visit(name + "commonest interval ms", figures.commonestIntervalMs);
        visit(name + "mean period ms", figures.meanPeriodMs);
    }
    visit(prefix + "period interval ms", ticks.periodIntervalMs);
    eachFigure(prefix + "period", ticks.period, visit);
    visit(prefix + "period mean ms", ticks.periodMeanMs);
}

template <typename Visit>
void eachFigure(const std::string& prefix, measure::PresentFigures& presents, Visit& visit)
{
    eachFigure(prefix + "present duration", presents.duration, visit);
    visit(prefix + "ticks due during a present %", presents.ticksDuringPresentPercent);
    eachFigure(prefix + "lateness during a present", presents.latenessDuringPresent, visit);
    eachFigure(prefix + "lateness otherwise", presents.latenessOtherwise, visit);
}

template <typename Visit>
void eachFigure(const std::string& prefix, StretchFigures& stretch, Visit& visit)
{
    visit(prefix + "CPU %", stretch.cpuPercent);
    visit(prefix + "syscalls/s", stretch.syscallsPerSecond);
    visit(prefix + "EAGAIN/s", stretch.eagainPerSecond);
    visit(prefix + "presents/s", stretch.presentsPerSecond);
    visit(prefix + "ticks/s", stretch.ticksPerSecond);
    visit(prefix + "wake-ups/s", stretch.wakeUpsPerSecond);
    visit(prefix + "minimum syscalls/s", stretch.minimumSyscallsPerSecond);
}

template <typename Visit>
void eachFigure(RunFigures& run, Visit&& visit)
{
    eachFigure("game ", run.gameTicks, visit);
    eachFigure("game first gear ", run.gameFirstGearTicks, visit);
    eachFigure("floor ", run.floorTicks, visit);
    eachFigure("floor window ", run.floorWindowTicks, visit);
    eachFigure("game ", run.gamePresents, visit);
    eachFigure("floor ", run.floorPresents, visit);
    eachFigure("game first gear present cadence deviation", run.gamePresentCadence, visit);
    eachFigure("floor first gear present cadence deviation", run.floorPresentCadence, visit);
    eachFigure("game first gear seen cadence deviation", run.gameSeenCadence.deviation, visit);
    visit("game first gear seen presents", run.gameSeenCadence.presents);
    eachFigure("floor first gear seen cadence deviation", run.floorSeenCadence.deviation, visit);
    visit("floor first gear seen presents", run.floorSeenCadence.presents);
    eachFigure("game first gear ", run.gameFirstGear, visit);
    eachFigure("game top gear ", run.gameTopGear, visit);
    eachFigure("floor first gear ", run.floorFirstGear, visit);
    eachFigure("floor top gear ", run.floorTopGear, visit);
    eachFigure("game key to present", run.gameKeyToPresent, visit);
    eachFigure("floor key to present", run.floorKeyToPresent, visit);
    visit("game keys measured", run.gameKeysMeasured);
    visit("game peak RSS MB", run.gamePeakRssMb);
    visit("floor window peak RSS MB", run.floorWindowPeakRssMb);
    visit("game crashes first gear", run.gameCrashesFirstGear);
    visit("game crashes top gear", run.gameCrashesTopGear);
}

class StretchProbe {
public:
    StretchProbe(const measure::Process& process, const std::string& scratch)
        : process_(process), counter_(process.pid(), scratch)
    {
        from_ = monotonicNs();
        cpu_ = process_.cpuNs();
    }
    Stretch finish()
    {
        Stretch stretch;
        stretch.window = {from_, monotonicNs()};
        stretch.cpuPercent =
            static_cast<double>(process_.cpuNs() - cpu_) / static_cast<double>(stretch.window.toNs - from_) * 100;
        stretch.syscalls = counter_.finish();
        return stretch;
    }

private:
    const measure::Process& process_;
    measure::SyscallCounter counter_;
    std::int64_t from_ = 0;
    std::int64_t cpu_ = 0;
};

// A stretch's cost, and what the trace shows of it.
StretchFigures stretchFigures(const Stretch& stretch, const std::vector<measure::Record>& trace)
{
    StretchFigures figures;
    figures.cpuPercent = stretch.cpuPercent;
    if (stretch.syscalls) {
        figures.syscallsPerSecond = stretch.syscalls->all / stretch.window.seconds();
        figures.eagainPerSecond = stretch.syscalls->eagain / stretch.window.seconds();
    }
    figures.presentsPerSecond = measure::presentsPerSecond(trace, stretch.window);
    figures.ticksPerSecond = measure::ticksPerSecond(trace, stretch.window);
    figures.wakeUpsPerSecond = measure::wakeMomentsPerSecond(trace, stretch.window);
    figures.minimumSyscallsPerSecond = measure::minimumSyscallsPerSecond(trace, stretch.window);
    return figures;
}

// Reads a window's road every 15 ms through a connection of its own, as the driver reads the
// game's: the floor window's X server is kept as busy as the game's is.
class RoadReader {
public:
    explicit RoadReader(std::string name)
        : thread_([name = std::move(name)](const std::stop_token& stop) { read(stop, name); })
    {
    }

private:
    static void read(const std::stop_token& stop, const std::string& name)
    {
        measure::RaceDriver reader;
        if (!reader.watchWindow(name, 10'000)) {
            return;
        }
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            reader.readRoad();
        }
    }

    std::jthread thread_;
};

// One race of the game, and beside it, started at the same moment, floor-sleep and floor-window
// replaying `floorScript` (the game's trace of the run before). Without a script only the game
// runs: the warm-up that makes the first script.
RunFigures runOnce(const Options& options, int index, const std::string& floorScript)
{
    const std::string dir = options.work + "/run-" + std::to_string(index);
    mkdir(options.work.c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    const std::string gameTrace = dir + "/game.trace";
    const std::string sleepTrace = dir + "/floor-sleep.trace";
    const std::string windowTrace = dir + "/floor-window.trace";
    const double total = options.firstGearSeconds + options.topGearSeconds + 6;
    RunFigures figures;

    std::optional<measure::Process> floorSleep;
    std::optional<measure::Process> floorWindow;
    if (!floorScript.empty()) {
        floorSleep.emplace(std::vector<std::string>{BRIVONA_FLOOR_SLEEP, std::to_string(total), sleepTrace},
                           std::vector<std::string>{});
        floorWindow.emplace(std::vector<std::string>{BRIVONA_FLOOR_WINDOW, floorScript, windowTrace},
                            std::vector<std::string>{});
    }
    std::optional<RoadReader> floorReader;
    std::optional<measure::DamageProbe> floorSeen;
    if (floorWindow) {
        // The floor's window is up before the game starts, so that the game keeps the focus the
        // driver gives it.
        measure::RaceDriver watcher;
        if (!watcher.watchWindow("floor", 10'000)) {
            throw std::runtime_error("the floor window did not show up");
        }
        floorReader.emplace("floor");
        floorSeen.emplace(watcher.windowId());
    }
    measure::Process game({BRIVONA_TRACED_GAME}, {"BRIVONA_LOOP_TRACE=" + gameTrace});
    measure::RaceDriver driver;
    if (!driver.findWindow("Brivona", 10'000)) {
        throw std::runtime_error("the game's window did not show up");
    }
    measure::DamageProbe gameSeen(driver.windowId()); // what the screen shows of first gear
    // The probes of the floor window run over the same stretches as the game's.
    const auto probe = [&](const std::string& name) {
        return floorWindow ? std::make_optional<StretchProbe>(*floorWindow, dir + "/perf-floor-" + name + ".txt")
                           : std::nullopt;
    };
    const auto finish = [](std::optional<StretchProbe>& probe) { return probe ? probe->finish() : Stretch{}; };
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    driver.type('x'); // the race starts in first gear
    if (floorWindow) {
        kill(floorWindow->pid(), SIGUSR1); // and the floor's replay of one
    }
    driver.drive(1.0, "");
    StretchProbe firstProbe(game, dir + "/perf-first.txt");
    std::optional<StretchProbe> floorFirstProbe = probe("first");
    const int firstCrashes = driver.drive(options.firstGearSeconds, "");
    const Stretch first = firstProbe.finish();
    const Stretch floorFirst = finish(floorFirstProbe);
    const std::vector<std::int64_t> gameDamage = gameSeen.finish();
    const std::vector<std::int64_t> floorDamage = floorSeen ? floorSeen->finish() : std::vector<std::int64_t>{};
    driver.typeAll("8888888", 30); // the same race, on to "Super Turbo"
    driver.drive(1.0, "8888888");
    StretchProbe topProbe(game, dir + "/perf-top.txt");
    std::optional<StretchProbe> floorTopProbe = probe("top");
    const int topCrashes = driver.drive(options.topGearSeconds, "8888888");
    const Stretch top = topProbe.finish();
    const Stretch floorTop = finish(floorTopProbe);
    const int gameStatus = game.stop(SIGTERM);
    if (gameStatus != 0) {
        std::fprintf(stderr, "brivona-measure: the game ended with status %d\n", gameStatus);
    }
    if (!floorWindow) {
        return figures;
    }
    floorSleep->wait();
    // Then the bare window's keys, its road still read every 15 ms: as many steering keys as the
    // game was sent, 40 ms apart.
    measure::RaceDriver floorDriver;
    if (floorDriver.findWindow("floor keys", 60'000)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (int i = 0; i < 40; ++i) {
            floorDriver.type(i % 2 == 0 ? '4' : '6');
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        floorDriver.type('q');
    }
    floorWindow->wait();
    floorReader.reset();

    const std::vector<measure::Record> gameRecords = measure::readTrace(gameTrace);
    const std::vector<measure::Record> sleepRecords = measure::readTrace(sleepTrace);
    const std::vector<measure::Record> windowRecords = measure::readTrace(windowTrace);
    const measure::Window racing{first.window.fromNs, top.window.toNs};
    figures.gameTicks = measure::tickFigures(gameRecords, racing, 8);
    figures.gameFirstGearTicks = measure::tickFigures(gameRecords, first.window, 8);
    figures.floorTicks = measure::tickFigures(sleepRecords, racing, 0);
    figures.gamePresents = measure::presentFigures(gameRecords, racing);
    figures.floorWindowTicks = measure::tickFigures(windowRecords, racing, 0);
    figures.floorPresents = measure::presentFigures(windowRecords, racing);
    figures.gamePresentCadence = measure::presentCadenceFigures(gameRecords, first.window, 8);
    figures.floorPresentCadence = measure::presentCadenceFigures(windowRecords, floorFirst.window, 8);
    figures.gameSeenCadence = measure::seenCadenceFigures(gameRecords, gameDamage, first.window, 8);
    figures.floorSeenCadence = measure::seenCadenceFigures(windowRecords, floorDamage, floorFirst.window, 8);
    figures.gameFirstGear = stretchFigures(first, gameRecords);
    figures.gameTopGear = stretchFigures(top, gameRecords);
    figures.floorFirstGear = stretchFigures(floorFirst, windowRecords);
    figures.floorTopGear = stretchFigures(floorTop, windowRecords);
    const std::vector<double> keys = measure::keyToPresentMs(gameRecords, driver.sentKeys());
    figures.gameKeyToPresent = measure::spreadOf(keys);
    figures.gameKeysMeasured = static_cast<double>(keys.size());
    figures.floorKeyToPresent = measure::spreadOf(measure::keyToPresentMs(windowRecords, floorDriver.sentKeys()));
    figures.gamePeakRssMb = static_cast<double>(game.peakRssKb()) / 1024;
    figures.floorWindowPeakRssMb = static_cast<double>(floorWindow->peakRssKb()) / 1024;
    figures.gameCrashesFirstGear = firstCrashes;
    figures.gameCrashesTopGear = topCrashes;
    return figures;
}

// From fork() to the first present, in milliseconds; -1 when the trace shows none.
double startToFirstFrameMs(const measure::Process& process, const std::string& trace)
{
    const std::int64_t present = measure::firstPresentNs(measure::readTrace(trace));
    return present < 0 ? -1 : static_cast<double>(present - process.startNs()) / 1e6;
}

// Starts the game and the bare window (floor-window showing one whole frame) in turn, `starts`
// times each (which comes first alternates), and lets each run until well after its first frame.
// The server is the same for both: the tool holds a connection to it throughout (an X server whose
// last client leaves resets, and a program starting then waits for the reset), nothing else talks
// to it, nothing else starts beside them. One start is one sample, noisy on a shared machine: the
// figures are the medians, the bare window's peak memory among them.
StartUpFigures measureStartUps(const Options& options)
{
    StartUpFigures figures;
    const std::string dir = options.work + "/start-up";
    mkdir(dir.c_str(), 0755);
    const measure::RaceDriver serverHold; // only its connection
    std::vector<double> game;
    std::vector<double> floor;
    std::vector<double> floorRss;
    int missed = 0;
    const auto startOnce = [&](bool isGame, int index) {
        const std::string trace = dir + (isGame ? "/game-" : "/floor-") + std::to_string(index) + ".trace";
        std::optional<measure::Process> process;
        if (isGame) {
            process.emplace(std::vector<std::string>{BRIVONA_TRACED_GAME},
                            std::vector<std::string>{"BRIVONA_LOOP_TRACE=" + trace});
        } else {
            process.emplace(std::vector<std::string>{BRIVONA_FLOOR_WINDOW, "-", trace}, std::vector<std::string>{});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        process->stop(SIGTERM); // both write their traces as they end
        if (!isGame) {
            floorRss.push_back(static_cast<double>(process->peakRssKb()) / 1024);
        }
        const double ms = startToFirstFrameMs(*process, trace);
        if (ms < 0) {
            ++missed;
        } else {
            (isGame ? game : floor).push_back(ms);
        }
    };
    for (int i = 0; i < options.starts; ++i) {
        startOnce(i % 2 == 0, i);
        startOnce(i % 2 != 0, i);
    }
    if (missed > 0) {
        std::fprintf(stderr, "brivona-measure: %d starts showed no frame within 0.7 s\n", missed);
    }
    if (!floorRss.empty()) {
        figures.floorPeakRssMb = measure::quantile(floorRss, 0.5);
    }
    if (!game.empty() && !floor.empty()) {
        figures.gameFirstFrameMs = measure::quantile(game, 0.5);
        figures.floorFirstFrameMs = measure::quantile(floor, 0.5);
        figures.gameFirstFrameP90Ms = measure::quantile(game, 0.9);
        figures.floorFirstFrameP90Ms = measure::quantile(floor, 0.9);
        figures.startsMeasured = static_cast<double>(std::min(game.size(), floor.size()));
    }
    if (std::FILE* raw = std::fopen((dir + "/starts.tsv").c_str(), "w")) {
        for (std::size_t i = 0; i < std::max(game.size(), floor.size()); ++i) {
            std::fprintf(raw, "%.3f\t%.3f\n", i < game.size() ? game[i] : -1.0, i < floor.size() ? floor[i] : -1.0);
        }
        std::fclose(raw);
    }
    return figures;
}

// Each figure's median over the runs (a timer that did not tick in a run leaves it out).
RunFigures medians(std::vector<RunFigures> runs)
{
    std::map<std::string, std::vector<double>> values;
    for (RunFigures& run : runs) {
        eachFigure(run, [&values](const std::string& name, double value) { values[name].push_back(value); });
    }
    RunFigures result = runs.front();
    eachFigure(result,
               [&values](const std::string& name, double& value) { value = measure::quantile(values[name], 0.5); });
    return result;
}

std::string fixed(double value, int decimals)
{
    if (value < 0) {
        return "–"; // not measured (no perf, say)
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void printTable(RunFigures& f, const StartUpFigures& s, int runs)
{
    const auto ratio = [](double game, double floor) { return floor > 0 ? fixed(game / floor, 2) + "×" : "–"; };
    const auto pair = [](double a, double b, int decimals) { return fixed(a, decimals) + " / " + fixed(b, decimals); };
    std::printf("Medians of %d runs.\n\n", runs);
    std::printf("| Measure | Brivona | Floor | Ratio |\n|---|---|---|---|\n");
    std::printf(
        "| tick lateness p50 / p99 (max) | %s ms (%s) | %s ms (%s) | %s / %s |\n",
        pair(f.gameTicks.lateness.p50, f.gameTicks.lateness.p99, 3).c_str(), fixed(f.gameTicks.lateness.max, 2).c_str(),
        pair(f.floorTicks.lateness.p50, f.floorTicks.lateness.p99, 3).c_str(),
        fixed(f.floorTicks.lateness.max, 2).c_str(), ratio(f.gameTicks.lateness.p50, f.floorTicks.lateness.p50).c_str(),
        ratio(f.gameTicks.lateness.p99, f.floorTicks.lateness.p99).c_str());
    std::printf("| Timer8's period at 10 ms, p50 / p99 (mean) | %s ms (%s) | %s ms (%s) | |\n",
                pair(f.gameFirstGearTicks.period.p50, f.gameFirstGearTicks.period.p99, 3).c_str(),
                fixed(f.gameFirstGearTicks.periodMeanMs, 4).c_str(),
                pair(f.floorTicks.period.p50, f.floorTicks.period.p99, 3).c_str(),
                fixed(f.floorTicks.periodMeanMs, 4).c_str());
    // The cadence rows: p50 / p99 for the game and the floor window, and their ratios.
    const auto cadenceRow = [&](const char* what, const Spread& game, const Spread& floor) {
        std::printf("| %s | %s ms | %s ms | %s / %s |\n", what, pair(game.p50, game.p99, 3).c_str(),
                    pair(floor.p50, floor.p99, 3).c_str(), ratio(game.p50, floor.p50).c_str(),
                    ratio(game.p99, floor.p99).c_str());
    };
    cadenceRow("present of Timer8's tick, first gear: p50 / p99 of |its present's period - its tick's|",
               f.gamePresentCadence, f.floorPresentCadence);
    cadenceRow("the same, as an outside probe saw the presents (XDamage)", f.gameSeenCadence.deviation,
               f.floorSeenCadence.deviation);
    std::printf("| CPU racing, 1st gear / top gear | %s %% | %s %% | %s / %s |\n",
                pair(f.gameFirstGear.cpuPercent, f.gameTopGear.cpuPercent, 2).c_str(),
                pair(f.floorFirstGear.cpuPercent, f.floorTopGear.cpuPercent, 2).c_str(),
                ratio(f.gameFirstGear.cpuPercent, f.floorFirstGear.cpuPercent).c_str(),
                ratio(f.gameTopGear.cpuPercent, f.floorTopGear.cpuPercent).c_str());
    std::printf("| system calls per second racing, 1st / top (of them EAGAIN) [the race's minimum: %s] | %s (%s) | "
                "%s (%s) | %s / %s |\n",
                pair(f.gameFirstGear.minimumSyscallsPerSecond, f.gameTopGear.minimumSyscallsPerSecond, 0).c_str(),
                pair(f.gameFirstGear.syscallsPerSecond, f.gameTopGear.syscallsPerSecond, 0).c_str(),
                pair(f.gameFirstGear.eagainPerSecond, f.gameTopGear.eagainPerSecond, 0).c_str(),
                pair(f.floorFirstGear.syscallsPerSecond, f.floorTopGear.syscallsPerSecond, 0).c_str(),
                pair(f.floorFirstGear.eagainPerSecond, f.floorTopGear.eagainPerSecond, 0).c_str(),
                ratio(f.gameFirstGear.syscallsPerSecond, f.floorFirstGear.syscallsPerSecond).c_str(),
                ratio(f.gameTopGear.syscallsPerSecond, f.floorTopGear.syscallsPerSecond).c_str());
    std::printf("| presents per second, 1st / top | %s | %s | |\n",
                pair(f.gameFirstGear.presentsPerSecond, f.gameTopGear.presentsPerSecond, 1).c_str(),
                pair(f.floorFirstGear.presentsPerSecond, f.floorTopGear.presentsPerSecond, 1).c_str());
    std::printf("| timer ticks per second, 1st / top | %s | | |\n",
                pair(f.gameFirstGear.ticksPerSecond, f.gameTopGear.ticksPerSecond, 1).c_str());
    std::printf("| distinct wake-up moments per second, 1st / top (the floor window wakes at the same) | %s | | |\n",
                pair(f.gameFirstGear.wakeUpsPerSecond, f.gameTopGear.wakeUpsPerSecond, 1).c_str());
    std::printf("| floor window's wake-ups late by, p50 / p99 (max) | | %s ms (%s) | |\n",
                pair(f.floorWindowTicks.lateness.p50, f.floorWindowTicks.lateness.p99, 3).c_str(),
                fixed(f.floorWindowTicks.lateness.max, 2).c_str());
    std::printf(
        "| key to present (steering), p50 / p99 (max) | %s ms (%s) | %s ms (%s) | %s / %s |\n",
        pair(f.gameKeyToPresent.p50, f.gameKeyToPresent.p99, 3).c_str(), fixed(f.gameKeyToPresent.max, 2).c_str(),
        pair(f.floorKeyToPresent.p50, f.floorKeyToPresent.p99, 3).c_str(), fixed(f.floorKeyToPresent.max, 2).c_str(),
        ratio(f.gameKeyToPresent.p50, f.floorKeyToPresent.p50).c_str(),
        ratio(f.gameKeyToPresent.p99, f.floorKeyToPresent.p99).c_str());
    std::printf("| start to first frame presented, p50 / p90 of %s starts each | %s / %s ms | %s / %s ms | %s |\n",
                fixed(s.startsMeasured, 0).c_str(), fixed(s.gameFirstFrameMs, 1).c_str(),
                fixed(s.gameFirstFrameP90Ms, 1).c_str(), fixed(s.floorFirstFrameMs, 1).c_str(),
                fixed(s.floorFirstFrameP90Ms, 1).c_str(), ratio(s.gameFirstFrameMs, s.floorFirstFrameMs).c_str());
    std::printf("| peak RSS (floor: the bare window; replaying the race: %s MB) | %s MB | %s MB | %s |\n",
                fixed(f.floorWindowPeakRssMb, 1).c_str(), fixed(f.gamePeakRssMb, 1).c_str(),
                fixed(s.floorPeakRssMb, 1).c_str(), ratio(f.gamePeakRssMb, s.floorPeakRssMb).c_str());

    std::printf("\n| Timer | lateness p50 / p99 / max | mean period (at its commonest interval) |\n|---|---|---|\n");
    for (const auto& [timer, figures] : f.gameTicks.timers) {
        std::printf("| Timer%d | %s / %s / %s ms | %s ms (%s) |\n", timer, fixed(figures.lateness.p50, 3).c_str(),
                    fixed(figures.lateness.p99, 3).c_str(), fixed(figures.lateness.max, 3).c_str(),
                    fixed(figures.meanPeriodMs, 4).c_str(), fixed(figures.commonestIntervalMs, 0).c_str());
    }
    const measure::PresentFigures& presents = f.gamePresents;
    std::printf("\nPresents took %s / %s ms (p50 / p99; the bare window's: %s / %s ms). Ticks that fell due while a "
                "present was under way: %s %%, late by %s / %s ms (p50 / p99); the others: %s / %s ms.\n",
                fixed(presents.duration.p50, 3).c_str(), fixed(presents.duration.p99, 3).c_str(),
                fixed(f.floorPresents.duration.p50, 3).c_str(), fixed(f.floorPresents.duration.p99, 3).c_str(),
                fixed(presents.ticksDuringPresentPercent, 1).c_str(),
                fixed(presents.latenessDuringPresent.p50, 3).c_str(),
                fixed(presents.latenessDuringPresent.p99, 3).c_str(), fixed(presents.latenessOtherwise.p50, 3).c_str(),
                fixed(presents.latenessOtherwise.p99, 3).c_str());
    const measure::TickFigures& ticks = f.gameTicks;
    std::printf("Ticks due at the same millisecond as one delivered before them (they wait for its handler and "
                "its repaint's composing): %s %%, late by %s / %s ms, %s / %s ms after the tick before them (p50 / "
                "p99); the others: %s / %s ms.\n",
                fixed(ticks.tiedPercent, 1).c_str(), fixed(ticks.tiedLateness.p50, 3).c_str(),
                fixed(ticks.tiedLateness.p99, 3).c_str(), fixed(ticks.tiedAfterThePrevious.p50, 3).c_str(),
                fixed(ticks.tiedAfterThePrevious.p99, 3).c_str(), fixed(ticks.untiedLateness.p50, 3).c_str(),
                fixed(ticks.untiedLateness.p99, 3).c_str());
    std::printf(
        "\nSteering keys measured: %.0f; crashes answered with a new race: %.0f in 1st gear, %.0f at top gear.\n",
        f.gameKeysMeasured, f.gameCrashesFirstGear, f.gameCrashesTopGear);
}

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs") {
            options.runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (flag == "--first-gear") {
            options.firstGearSeconds = std::atof(argv[i + 1]);
        } else if (flag == "--top-gear") {
            options.topGearSeconds = std::atof(argv[i + 1]);
        } else if (flag == "--starts") {
            options.starts = std::max(0, std::atoi(argv[i + 1]));
        } else if (flag == "--work") {
            options.work = argv[i + 1];
        } else {
            throw std::runtime_error("unknown option " + flag);
        }
    }
    if (argc % 2 == 0) {
        throw std::runtime_error(
            "usage: brivona-measure [--runs N] [--first-gear S] [--top-gear S] [--starts N] [--work DIR]");
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    // The road reader's and the damage probes' threads use Xlib beside the driver's connections;
    // Xlib's shared state (each extension's list of displays, changed by every open and close)
    // is locked only after XInitThreads().
    if (XInitThreads() == 0) {
        std::fprintf(stderr, "brivona-measure: Xlib cannot be used from more than one thread\n");
        return 1;
    }
    try {
        const Options options = parse(argc, argv);
        std::vector<RunFigures> runs;
        std::fprintf(stderr, "brivona-measure: a warm-up race, whose trace the first floor window replays\n");
        runOnce(options, 0, "");
        for (int run = 1; run <= options.runs; ++run) {
            std::fprintf(stderr, "brivona-measure: run %d of %d\n", run, options.runs);
            runs.push_back(runOnce(options, run, options.work + "/run-" + std::to_string(run - 1) + "/game.trace"));
            std::FILE* raw = std::fopen((options.work + "/run-" + std::to_string(run) + "/figures.tsv").c_str(), "w");
            eachFigure(runs.back(), [raw](const std::string& name, double value) {
                if (raw != nullptr) {
                    std::fprintf(raw, "%s\t%.6f\n", name.c_str(), value);
                }
            });
            if (raw != nullptr) {
                std::fclose(raw);
            }
        }
        RunFigures figures = medians(runs);
        StartUpFigures startUps;
        if (options.starts > 0) {
            std::fprintf(stderr, "brivona-measure: %d starts of each program\n", options.starts);
            startUps = measureStartUps(options);
        }
        printTable(figures, startUps, options.runs);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brivona-measure: %s\n", error.what());
        return 1;
    }
}
