#pragma once
// The programs measured, as processes: started with their environment, watched for CPU time and
// system calls over a stretch of time, ended, and their peak memory read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace measure {

class Process {
public:
    // Starts `argv` with `environment` added to ours; `startNs` is when fork() was called.
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    [[nodiscard]] int pid() const { return pid_; }
    [[nodiscard]] std::int64_t startNs() const { return startNs_; }
    // CPU time used so far by all its threads, in nanoseconds.
    [[nodiscard]] std::int64_t cpuNs() const;
    // Sends `signal` and waits for the end; returns the exit status (128 + signal when killed).
    int stop(int signal);
    // Waits for the end by itself.
    int wait();
    // Peak resident memory in kilobytes, once ended.
    [[nodiscard]] long peakRssKb() const { return peakRssKb_; }

private:
    int pid_ = -1;
    std::int64_t startNs_ = 0;
    long peakRssKb_ = 0;
    bool ended_ = false;
};

// System calls of a process over a stretch of time, counted by the kernel's tracepoints through
// perf (nothing when perf is missing or not allowed).
class SyscallCounter {
public:
    SyscallCounter(int pid, const std::string& scratchFile);
    ~SyscallCounter();
    SyscallCounter(const SyscallCounter&) = delete;
    SyscallCounter& operator=(const SyscallCounter&) = delete;

    struct Counts {
        double all = 0;
        double eagain = 0; // those that failed with EAGAIN
    };
    // Stops counting; nothing when perf could not count.
    std::optional<Counts> finish();

private:
    std::string file_;
    int perf_ = -1;
};

} // namespace measure
