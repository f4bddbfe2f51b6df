// The browser's loop after a step (src/platform/sdl/web/come_back.h): it steps again where the
// desktop's wait would return at once, gives the page a turn after a turn of steps, and is called
// back at the deadline, never before it, or only on input.

#include "platform/sdl/web/come_back.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

using platform::sdl::ComeBack;
using platform::sdl::comeBackAfterStep;
using platform::sdl::kTurnNs;
using Kind = ComeBack::Kind;

constexpr std::int64_t kMs = 1'000'000;

TEST(WebComeBack, DecidesAsTheDesktopsWaitWould)
{
    struct Case {
        const char* name;
        std::optional<std::int64_t> deadlineNs;
        bool inputWaiting;
        std::int64_t nowNs;
        std::int64_t beganNs;
        ComeBack expected;
    };
    const std::int64_t now = 1000 * kMs;
    const Case cases[] = {
        {"input waits before the deadline", now + 5 * kMs, true, now, now, {Kind::StepNow, 0}},
        {"input waits with no deadline", std::nullopt, true, now, now, {Kind::StepNow, 0}},
        {"the deadline is now", now, false, now, now, {Kind::StepNow, 0}},
        {"the deadline has passed", now - 3 * kMs, false, now, now - kMs, {Kind::StepNow, 0}},
        {"due, just inside the turn", now, false, now, now - kTurnNs + 1, {Kind::StepNow, 0}},
        {"due after a whole turn of steps", now, false, now, now - kTurnNs, {Kind::GiveTurn, 0}},
        {"input after a whole turn of steps", std::nullopt, true, now, now - 2 * kTurnNs, {Kind::GiveTurn, 0}},
        {"a deadline whole milliseconds ahead", now + 10 * kMs, false, now, now, {Kind::After, 10}},
        {"a deadline a nanosecond past a millisecond", now + 9 * kMs + 1, false, now, now, {Kind::After, 10}},
        {"a deadline a nanosecond ahead", now + 1, false, now, now, {Kind::After, 1}},
        {"a deadline ahead after a long turn", now + 2 * kMs, false, now, now - 5 * kTurnNs, {Kind::After, 2}},
        {"no deadline and no input", std::nullopt, false, now, now, {Kind::OnInput, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ComeBack got = comeBackAfterStep(c.deadlineNs, c.inputWaiting, c.nowNs, c.beganNs);
        EXPECT_EQ(got.kind, c.expected.kind);
        EXPECT_EQ(got.delayMs, c.expected.delayMs);
    }
}

} // namespace
