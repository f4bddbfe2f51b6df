#pragma once
// What the browser's loop does after a step (web_loop.h), the desktop's wait put as a decision:
// step again at once where the wait would return at once (input waits, or the deadline has
// passed), unless the steps have run for a turn already, when the page gets a turn first; else
// be called back at the deadline, to the whole millisecond rounded up so that the call back
// never comes before it; or, with no deadline, only when input arrives. No Emscripten here: the
// native tests check it.

#include <cstdint>
#include <optional>

namespace platform::sdl {

struct ComeBack {
    enum class Kind {
        StepNow,  // take the next step in this call back
        GiveTurn, // return to the page and be called back at once
        After,    // be called back in `delayMs`
        OnInput,  // be called back only when input arrives
    };
    Kind kind = Kind::OnInput;
    std::int64_t delayMs = 0; // After: whole milliseconds
};

// `deadlineNs`: what the step returned; `beganNs`: when this call back's first step began.
ComeBack comeBackAfterStep(std::optional<std::int64_t> deadlineNs, bool inputWaiting, std::int64_t nowNs,
                           std::int64_t beganNs);

// How long a call back's steps may run before the page gets a turn (a paint, its input).
inline constexpr std::int64_t kTurnNs = 8'000'000;

} // namespace platform::sdl
