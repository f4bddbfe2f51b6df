/*
 * Decides how the browser's loop goes on after a step, purely from the times and flags passed in.
 */
#include "platform/sdl/web/come_back.h"

namespace platform::sdl {

ComeBack comeBackAfterStep(std::optional<std::int64_t> deadlineNs, bool inputWaiting, std::int64_t nowNs,
                           std::int64_t beganNs)
{
    constexpr std::int64_t kNsPerMs = 1'000'000;
    if (inputWaiting || (deadlineNs && *deadlineNs <= nowNs)) {
        return {nowNs - beganNs >= kTurnNs ? ComeBack::Kind::GiveTurn : ComeBack::Kind::StepNow, 0};
    }
    if (!deadlineNs) {
        return {ComeBack::Kind::OnInput, 0};
    }
    // The deadline is still ahead here, so the delay is at least 1: 1,200,000 ns gives 2 ms.
    return {ComeBack::Kind::After, (*deadlineNs - nowNs + kNsPerMs - 1) / kNsPerMs};
}

} // namespace platform::sdl
