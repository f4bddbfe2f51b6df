/*
 * Starts programs with fork and exec, reads their CPU time from /proc while they run, and reaps
 * them for exit status and peak memory. A process goes from spawn to stop or wait, and its peak
 * memory is filled in only there. System calls are counted by a perf process, started by the same
 * spawn beside the target, whose results come back through a scratch file once it has ended.
 */
#include "process_probe.h"

#include "trace_format.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace measure {
namespace {

// Returns the child's pid in the parent only; the child either becomes the program or exits.
// `argv` needs at least the program name.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment, bool quiet)
{
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        for (const std::string& setting : environment) {
            // putenv keeps the pointer instead of copying, so each setting needs memory that
            // outlives the loop.
            putenv(strdup(setting.c_str()));
        }
        if (quiet) {
            std::freopen("/dev/null", "w", stderr);
            std::freopen("/dev/null", "w", stdout);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::fprintf(stderr, "brivona-measure: cannot run %s: %s\n", args[0], std::strerror(errno));
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be written twice.
        _exit(127);
    }
    return pid;
}

// An exit with 3 gives 3; a death by SIGKILL (9) gives 137.
int statusOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
{
    startNs_ = monotonicNs();
    pid_ = spawn(argv, environment, false);
}

Process::~Process()
{
    if (!ended_) {
        stop(SIGKILL);
    }
}

std::int64_t Process::cpuNs() const
{
    std::int64_t total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return 0;
    }
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        // The first field is the thread's time on a CPU in nanoseconds. A thread that ends after
        // being listed fails the read and adds nothing.
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        std::int64_t onCpu = 0;
        if (schedstat >> onCpu) {
            total += onCpu;
        }
    }
    closedir(dir);
    return total;
}

int Process::stop(int signal)
{
    if (ended_) {
        return 0;
    }
    kill(pid_, signal);
    return wait();
}

int Process::wait()
{
    int status = 0;
    rusage usage{};
    // wait4 also hands back the resource usage of this one child, which waitpid does not.
    wait4(pid_, &status, 0, &usage);
    ended_ = true;
    peakRssKb_ = usage.ru_maxrss;
    return statusOf(status);
}

SyscallCounter::SyscallCounter(int pid, const std::string& scratchFile) : file_(scratchFile)
{
    // Results left by an earlier run must not be read as this one's if perf writes nothing.
    std::remove(file_.c_str());
    // The filter applies to the event just before it, so only exits returning -11 (-EAGAIN) are
    // counted there, while entries are all counted.
    perf_ = spawn({"perf", "stat", "-x,", "-o", file_, "-e", "raw_syscalls:sys_enter", "-e", "raw_syscalls:sys_exit",
                   "--filter", "ret == -11", "-p", std::to_string(pid)},
                  {}, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(150)); // perf attaches
}

SyscallCounter::~SyscallCounter()
{
    finish();
}

std::optional<SyscallCounter::Counts> SyscallCounter::finish()
{
    if (perf_ < 0) {
        return std::nullopt;
    }
    // perf stat writes its totals on SIGINT, so the file is read only after perf has been waited
    // for.
    kill(perf_, SIGINT);
    int status = 0;
    waitpid(perf_, &status, 0);
    // Makes a second call return nothing, so the destructor does no more after an explicit
    // finish().
    perf_ = -1;
    std::ifstream in(file_);
    std::string line;
    std::optional<Counts> counts;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string value;
        std::string unit;
        std::string event;
        if (!std::getline(fields, value, ',') || !std::getline(fields, unit, ',') ||
            !std::getline(fields, event, ',')) {
            continue;
        }
        // A line "1234,,raw_syscalls:sys_enter" gives 1234 with an empty unit; a value that is not
        // all digits counts as 0.
        const double n = value.find_first_not_of("0123456789") == std::string::npos && !value.empty()
                             ? std::atof(value.c_str())
                             : 0.0;
        if (value.rfind("<not supported>", 0) == 0) {
            continue;
        }
        if (!counts) {
            counts = Counts{};
        }
        if (event == "raw_syscalls:sys_enter") {
            counts->all = n;
        } else if (event == "raw_syscalls:sys_exit") {
            counts->eagain = n;
        }
    }
    return counts;
}

} // namespace measure
