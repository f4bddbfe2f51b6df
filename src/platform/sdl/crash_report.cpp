#include "platform/sdl/crash_report.h"

#include "platform/sdl/posix.h"

#if BRIVONA_POSIX

#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <unistd.h>

namespace platform::sdl {
namespace {

struct CaughtSignal {
    int number;
    const char* said; // what the line says happened
    struct sigaction previous;
};

std::array<CaughtSignal, 6> caught{{
    {SIGSEGV, "crashed (segmentation fault)", {}},
    {SIGBUS, "crashed (bus error)", {}},
    {SIGILL, "crashed (illegal instruction)", {}},
    {SIGFPE, "crashed (arithmetic fault)", {}},
    {SIGABRT, "crashed (aborted)", {}},
    // Ctrl+\ in a terminal: asked for the core dump that follows, no crash.
    {SIGQUIT, "ended by SIGQUIT", {}},
}};

const char* program = "brivona";
std::atomic<const char*> phase{"starting"};
static_assert(std::atomic<const char*>::is_always_lock_free, "the handler reads the phase");

// A stack of its own, so that a stack overflow can still be told.
alignas(16) std::array<char, std::size_t{64} * 1024> handlerStack;

void put(const char* text)
{
    // Async-signal-safe: write(2) only. A short or failed write loses text, nothing more.
    const std::size_t length = std::strlen(text);
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, length);
}

void onFatalSignal(int number, siginfo_t* info, void* context)
{
    const CaughtSignal* signal = nullptr;
    for (const CaughtSignal& candidate : caught) {
        if (candidate.number == number) {
            signal = &candidate;
        }
    }
    if (signal == nullptr) {
        return;
    }
    put(program);
    put(": ");
    put(signal->said);
    put(" while ");
    put(phase.load());
    put("\n");
    const struct sigaction& previous = signal->previous;
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(number, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr) {
        previous.sa_handler(number);
        return;
    }
    // SA_RESETHAND has put the default action back, and SA_NODEFER lets it act at once. A fault
    // raised by an instruction would also come again on return; a signal sent by kill would not.
    ::raise(number);
}

} // namespace

void reportCrashes(const char* programName)
{
    program = programName;
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
        stack_t own{};
        own.ss_sp = handlerStack.data();
        own.ss_size = handlerStack.size();
        ::sigaltstack(&own, nullptr); // without it, only a stack overflow goes untold
    }
    for (CaughtSignal& signal : caught) {
        struct sigaction current {};
        if (::sigaction(signal.number, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
            current.sa_handler == SIG_IGN) {
            continue; // ignored by whoever started us (SIGQUIT, for a background job): it stays so
        }
        struct sigaction action {};
        action.sa_sigaction = &onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal.number, &action, &signal.previous);
    }
}

void setCrashPhase(const char* now)
{
    phase.store(now);
}

} // namespace platform::sdl

#else

namespace platform::sdl {

void reportCrashes(const char*)
{
}
void setCrashPhase(const char*)
{
}

} // namespace platform::sdl

#endif
