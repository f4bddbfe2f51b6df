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
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using measure::Figures;
using measure::monotonicNs;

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

void addStretch(Figures& figures, const std::string& prefix, const Stretch& stretch)
{
    figures[prefix + "CPU %"] = stretch.cpuPercent;
    if (stretch.syscalls) {
        figures[prefix + "syscalls/s"] = stretch.syscalls->all / stretch.window.seconds();
        figures[prefix + "EAGAIN/s"] = stretch.syscalls->eagain / stretch.window.seconds();
    }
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
Figures runOnce(const Options& options, int index, const std::string& floorScript)
{
    const std::string dir = options.work + "/run-" + std::to_string(index);
    mkdir(options.work.c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    const std::string gameTrace = dir + "/game.trace";
    const std::string sleepTrace = dir + "/floor-sleep.trace";
    const std::string windowTrace = dir + "/floor-window.trace";
    const double total = options.firstGearSeconds + options.topGearSeconds + 6;
    Figures figures;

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
    measure::tickFigures(gameRecords, racing, "game ", 8, figures);
    measure::tickFigures(gameRecords, first.window, "game first gear ", 8, figures);
    measure::tickFigures(sleepRecords, racing, "floor ", 0, figures);
    measure::presentFigures(gameRecords, racing, "game ", figures);
    measure::tickFigures(windowRecords, racing, "floor window ", 0, figures);
    measure::presentFigures(windowRecords, racing, "floor ", figures);
    measure::presentCadenceFigures(gameRecords, first.window, "game first gear ", 8, figures);
    measure::presentCadenceFigures(windowRecords, floorFirst.window, "floor first gear ", 8, figures);
    measure::seenCadenceFigures(gameRecords, gameDamage, first.window, "game first gear ", 8, figures);
    measure::seenCadenceFigures(windowRecords, floorDamage, floorFirst.window, "floor first gear ", 8, figures);
    addStretch(figures, "game first gear ", first);
    addStretch(figures, "game top gear ", top);
    addStretch(figures, "floor first gear ", floorFirst);
    addStretch(figures, "floor top gear ", floorTop);
    figures["game first gear presents/s"] = measure::presentsPerSecond(gameRecords, first.window);
    figures["game top gear presents/s"] = measure::presentsPerSecond(gameRecords, top.window);
    figures["game first gear ticks/s"] = measure::ticksPerSecond(gameRecords, first.window);
    figures["game top gear ticks/s"] = measure::ticksPerSecond(gameRecords, top.window);
    figures["floor first gear presents/s"] = measure::presentsPerSecond(windowRecords, floorFirst.window);
    figures["floor top gear presents/s"] = measure::presentsPerSecond(windowRecords, floorTop.window);
    const std::vector<double> keys = measure::keyToPresentMs(gameRecords, driver.sentKeys());
    figures["game key to present p50 ms"] = measure::quantile(keys, 0.5);
    figures["game key to present p99 ms"] = measure::quantile(keys, 0.99);
    figures["game key to present max ms"] = measure::quantile(keys, 1.0);
    figures["game keys measured"] = static_cast<double>(keys.size());
    const std::vector<double> floorKeys = measure::keyToPresentMs(windowRecords, floorDriver.sentKeys());
    figures["floor key to present p50 ms"] = measure::quantile(floorKeys, 0.5);
    figures["floor key to present p99 ms"] = measure::quantile(floorKeys, 0.99);
    figures["floor key to present max ms"] = measure::quantile(floorKeys, 1.0);
    figures["game peak RSS MB"] = static_cast<double>(game.peakRssKb()) / 1024;
    figures["floor window peak RSS MB"] = static_cast<double>(floorWindow->peakRssKb()) / 1024;
    figures["game first gear wake-ups/s"] = measure::wakeMomentsPerSecond(gameRecords, first.window);
    figures["game top gear wake-ups/s"] = measure::wakeMomentsPerSecond(gameRecords, top.window);
    figures["minimum first gear syscalls/s"] = measure::minimumSyscallsPerSecond(gameRecords, first.window);
    figures["minimum top gear syscalls/s"] = measure::minimumSyscallsPerSecond(gameRecords, top.window);
    figures["game crashes first gear"] = firstCrashes;
    figures["game crashes top gear"] = topCrashes;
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
void measureStartUps(const Options& options, Figures& figures)
{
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
        figures["floor peak RSS MB"] = measure::quantile(floorRss, 0.5);
    }
    if (!game.empty() && !floor.empty()) {
        figures["game start to first frame ms"] = measure::quantile(game, 0.5);
        figures["floor start to first frame ms"] = measure::quantile(floor, 0.5);
        figures["game start to first frame p90 ms"] = measure::quantile(game, 0.9);
        figures["floor start to first frame p90 ms"] = measure::quantile(floor, 0.9);
        figures["starts measured"] = static_cast<double>(std::min(game.size(), floor.size()));
    }
    if (std::FILE* raw = std::fopen((dir + "/starts.tsv").c_str(), "w")) {
        for (std::size_t i = 0; i < std::max(game.size(), floor.size()); ++i) {
            std::fprintf(raw, "%.3f\t%.3f\n", i < game.size() ? game[i] : -1.0, i < floor.size() ? floor[i] : -1.0);
        }
        std::fclose(raw);
    }
}

Figures medians(const std::vector<Figures>& runs)
{
    Figures result;
    for (const auto& [name, value] : runs.front()) {
        std::vector<double> values;
        for (const Figures& run : runs) {
            if (const auto found = run.find(name); found != run.end()) {
                values.push_back(found->second);
            }
        }
        result[name] = measure::quantile(values, 0.5);
    }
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

void printTable(const Figures& f, int runs)
{
    const auto get = [&f](const std::string& name) {
        const auto found = f.find(name);
        return found == f.end() ? -1.0 : found->second;
    };
    const auto ratio = [](double game, double floor) { return floor > 0 ? fixed(game / floor, 2) + "×" : "–"; };
    const auto pair = [](double a, double b, int decimals) { return fixed(a, decimals) + " / " + fixed(b, decimals); };
    std::printf("Medians of %d runs.\n\n", runs);
    std::printf("| Measure | Brivona | Floor | Ratio |\n|---|---|---|---|\n");
    std::printf("| tick lateness p50 / p99 (max) | %s ms (%s) | %s ms (%s) | %s / %s |\n",
                pair(get("game tick lateness p50 ms"), get("game tick lateness p99 ms"), 3).c_str(),
                fixed(get("game tick lateness max ms"), 2).c_str(),
                pair(get("floor tick lateness p50 ms"), get("floor tick lateness p99 ms"), 3).c_str(),
                fixed(get("floor tick lateness max ms"), 2).c_str(),
                ratio(get("game tick lateness p50 ms"), get("floor tick lateness p50 ms")).c_str(),
                ratio(get("game tick lateness p99 ms"), get("floor tick lateness p99 ms")).c_str());
    std::printf("| Timer8's period at 10 ms, p50 / p99 (mean) | %s ms (%s) | %s ms (%s) | |\n",
                pair(get("game first gear period p50 ms"), get("game first gear period p99 ms"), 3).c_str(),
                fixed(get("game first gear period mean ms"), 4).c_str(),
                pair(get("floor period p50 ms"), get("floor period p99 ms"), 3).c_str(),
                fixed(get("floor period mean ms"), 4).c_str());
    // The cadence rows: p50 / p99 for the game and the floor window, and their ratios.
    const auto cadenceRow = [&](const char* what, const std::string& name) {
        const std::string game = "game first gear " + name;
        const std::string floor = "floor first gear " + name;
        std::printf("| %s | %s ms | %s ms | %s / %s |\n", what,
                    pair(get(game + " p50 ms"), get(game + " p99 ms"), 3).c_str(),
                    pair(get(floor + " p50 ms"), get(floor + " p99 ms"), 3).c_str(),
                    ratio(get(game + " p50 ms"), get(floor + " p50 ms")).c_str(),
                    ratio(get(game + " p99 ms"), get(floor + " p99 ms")).c_str());
    };
    cadenceRow("present of Timer8's tick, first gear: p50 / p99 of |its present's period - its tick's|",
               "present cadence deviation");
    cadenceRow("the same, as an outside probe saw the presents (XDamage)", "seen cadence deviation");
    std::printf("| CPU racing, 1st gear / top gear | %s %% | %s %% | %s / %s |\n",
                pair(get("game first gear CPU %"), get("game top gear CPU %"), 2).c_str(),
                pair(get("floor first gear CPU %"), get("floor top gear CPU %"), 2).c_str(),
                ratio(get("game first gear CPU %"), get("floor first gear CPU %")).c_str(),
                ratio(get("game top gear CPU %"), get("floor top gear CPU %")).c_str());
    std::printf("| system calls per second racing, 1st / top (of them EAGAIN) [the race's minimum: %s] | %s (%s) | "
                "%s (%s) | %s / %s |\n",
                pair(get("minimum first gear syscalls/s"), get("minimum top gear syscalls/s"), 0).c_str(),
                pair(get("game first gear syscalls/s"), get("game top gear syscalls/s"), 0).c_str(),
                pair(get("game first gear EAGAIN/s"), get("game top gear EAGAIN/s"), 0).c_str(),
                pair(get("floor first gear syscalls/s"), get("floor top gear syscalls/s"), 0).c_str(),
                pair(get("floor first gear EAGAIN/s"), get("floor top gear EAGAIN/s"), 0).c_str(),
                ratio(get("game first gear syscalls/s"), get("floor first gear syscalls/s")).c_str(),
                ratio(get("game top gear syscalls/s"), get("floor top gear syscalls/s")).c_str());
    std::printf("| presents per second, 1st / top | %s | %s | |\n",
                pair(get("game first gear presents/s"), get("game top gear presents/s"), 1).c_str(),
                pair(get("floor first gear presents/s"), get("floor top gear presents/s"), 1).c_str());
    std::printf("| timer ticks per second, 1st / top | %s | | |\n",
                pair(get("game first gear ticks/s"), get("game top gear ticks/s"), 1).c_str());
    std::printf("| distinct wake-up moments per second, 1st / top (the floor window wakes at the same) | %s | | |\n",
                pair(get("game first gear wake-ups/s"), get("game top gear wake-ups/s"), 1).c_str());
    std::printf("| floor window's wake-ups late by, p50 / p99 (max) | | %s ms (%s) | |\n",
                pair(get("floor window tick lateness p50 ms"), get("floor window tick lateness p99 ms"), 3).c_str(),
                fixed(get("floor window tick lateness max ms"), 2).c_str());
    std::printf("| key to present (steering), p50 / p99 (max) | %s ms (%s) | %s ms (%s) | %s / %s |\n",
                pair(get("game key to present p50 ms"), get("game key to present p99 ms"), 3).c_str(),
                fixed(get("game key to present max ms"), 2).c_str(),
                pair(get("floor key to present p50 ms"), get("floor key to present p99 ms"), 3).c_str(),
                fixed(get("floor key to present max ms"), 2).c_str(),
                ratio(get("game key to present p50 ms"), get("floor key to present p50 ms")).c_str(),
                ratio(get("game key to present p99 ms"), get("floor key to present p99 ms")).c_str());
    std::printf("| start to first frame presented, p50 / p90 of %s starts each | %s / %s ms | %s / %s ms | %s |\n",
                fixed(get("starts measured"), 0).c_str(), fixed(get("game start to first frame ms"), 1).c_str(),
                fixed(get("game start to first frame p90 ms"), 1).c_str(),
                fixed(get("floor start to first frame ms"), 1).c_str(),
                fixed(get("floor start to first frame p90 ms"), 1).c_str(),
                ratio(get("game start to first frame ms"), get("floor start to first frame ms")).c_str());
    std::printf("| peak RSS (floor: the bare window; replaying the race: %s MB) | %s MB | %s MB | %s |\n",
                fixed(get("floor window peak RSS MB"), 1).c_str(), fixed(get("game peak RSS MB"), 1).c_str(),
                fixed(get("floor peak RSS MB"), 1).c_str(),
                ratio(get("game peak RSS MB"), get("floor peak RSS MB")).c_str());

    std::printf("\n| Timer | lateness p50 / p99 / max | mean period (at its commonest interval) |\n|---|---|---|\n");
    for (int timer = 1; timer <= 8; ++timer) {
        const std::string name = "game Timer" + std::to_string(timer) + " ";
        if (get(name + "lateness p50 ms") < 0) {
            continue;
        }
        std::printf("| Timer%d | %s / %s / %s ms | %s ms (%s) |\n", timer,
                    fixed(get(name + "lateness p50 ms"), 3).c_str(), fixed(get(name + "lateness p99 ms"), 3).c_str(),
                    fixed(get(name + "lateness max ms"), 3).c_str(), fixed(get(name + "mean period ms"), 4).c_str(),
                    fixed(get(name + "commonest interval ms"), 0).c_str());
    }
    std::printf(
        "\nPresents took %s / %s ms (p50 / p99; the bare window's: %s / %s ms). Ticks that fell due while a "
        "present was under way: %s %%, late by %s / %s ms (p50 / p99); the others: %s / %s ms.\n",
        fixed(get("game present duration p50 ms"), 3).c_str(), fixed(get("game present duration p99 ms"), 3).c_str(),
        fixed(get("floor present duration p50 ms"), 3).c_str(), fixed(get("floor present duration p99 ms"), 3).c_str(),
        fixed(get("game ticks due during a present %"), 1).c_str(),
        fixed(get("game lateness during a present p50 ms"), 3).c_str(),
        fixed(get("game lateness during a present p99 ms"), 3).c_str(),
        fixed(get("game lateness otherwise p50 ms"), 3).c_str(),
        fixed(get("game lateness otherwise p99 ms"), 3).c_str());
    std::printf("Ticks due at the same millisecond as one delivered before them (they wait for its handler and "
                "its repaint's composing): %s %%, late by %s / %s ms, %s / %s ms after the tick before them (p50 / "
                "p99); the others: %s / %s ms.\n",
                fixed(get("game ticks due with an earlier one %"), 1).c_str(),
                fixed(get("game tied lateness p50 ms"), 3).c_str(), fixed(get("game tied lateness p99 ms"), 3).c_str(),
                fixed(get("game tied after the previous p50 ms"), 3).c_str(),
                fixed(get("game tied after the previous p99 ms"), 3).c_str(),
                fixed(get("game untied lateness p50 ms"), 3).c_str(),
                fixed(get("game untied lateness p99 ms"), 3).c_str());
    std::printf(
        "\nSteering keys measured: %.0f; crashes answered with a new race: %.0f in 1st gear, %.0f at top gear.\n",
        get("game keys measured"), get("game crashes first gear"), get("game crashes top gear"));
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
        std::vector<Figures> runs;
        std::fprintf(stderr, "brivona-measure: a warm-up race, whose trace the first floor window replays\n");
        runOnce(options, 0, "");
        for (int run = 1; run <= options.runs; ++run) {
            std::fprintf(stderr, "brivona-measure: run %d of %d\n", run, options.runs);
            runs.push_back(runOnce(options, run, options.work + "/run-" + std::to_string(run - 1) + "/game.trace"));
            std::FILE* raw = std::fopen((options.work + "/run-" + std::to_string(run) + "/figures.tsv").c_str(), "w");
            for (const auto& [name, value] : runs.back()) {
                if (raw != nullptr) {
                    std::fprintf(raw, "%s\t%.6f\n", name.c_str(), value);
                }
            }
            if (raw != nullptr) {
                std::fclose(raw);
            }
        }
        Figures figures = medians(runs);
        if (options.starts > 0) {
            std::fprintf(stderr, "brivona-measure: %d starts of each program\n", options.starts);
            measureStartUps(options, figures);
        }
        printTable(figures, options.runs);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brivona-measure: %s\n", error.what());
        return 1;
    }
}
