// Fuzzes the whole game, headless, as a sequence of events decoded from the input: every byte
// value as a typed key, clicks on "Novo (n)" and the check box, presses and releases anywhere in
// and around the window, focus keys, repaints of the whole window, reseeds, and waits from a
// millisecond to days. The race's invariants are checked after every handler; a broken one
// aborts, and so does any sanitizer report.

#include "platform/base/input.h"
#include "window/headless_game.h"
#include "window/invariant_checks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kHour = 3600 * kSecond;
// Time passes for nothing while no timer runs; while one does, every tick costs. An input gets at
// most this much virtual time with timers running, so that it stays fast; waits go on being
// taken whole while nothing runs.
constexpr std::int64_t kRunningTimeBudgetMs = 2 * 60 * kSecond;
constexpr std::int64_t kWaitStepMs = 10 * kSecond;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// One byte: 2 bits of scale, 6 of count. Milliseconds, tens of ms, seconds, or hours up to 2 days.
std::int64_t waitOf(std::uint8_t code)
{
    const std::int64_t count = code & 0x3F;
    switch (code >> 6) {
    case 0:
        return count;
    case 1:
        return count * 10;
    case 2:
        return (count + 1) * kSecond;
    default:
        return (count % 48 + 1) * kHour;
    }
}

// Waits `ms`, in steps, until the budget of running time is spent.
void waitFor(window::HeadlessGame& game, std::int64_t ms, std::int64_t& runningBudget)
{
    while (ms > 0) {
        if (!game.timers.nextDeadline()) {
            game.wait(ms); // nothing runs: no tick falls due however long it is
            return;
        }
        if (runningBudget <= 0) {
            return;
        }
        const std::int64_t step = std::min({ms, kWaitStepMs, runningBudget});
        game.wait(step);
        ms -= step;
        runningBudget -= step;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Kind = platform::InputEvent::Kind;
    window::HeadlessGame game;
    window::checkInvariantsAfterEveryHandler(game.application, game.form);
    Input input(data, size);
    std::int64_t runningBudget = kRunningTimeBudgetMs;
    while (!input.empty()) {
        switch (input.byte() % 10) {
        case 0:
        case 1:
        case 2:
            game.type(input.byte());
            break;
        case 3:
            game.clickNovo();
            break;
        case 4:
            game.clickCheckBox();
            break;
        case 5:
        case 6: {
            // Around the client area too: -8 .. 303 by -8 .. 503.
            const int x = input.byte() + (input.byte() & 0x3F) - 8;
            const int y = input.byte() * 2 - 8;
            game.input(platform::InputEvent::mouse(input.byte() & 1 ? Kind::MouseDown : Kind::MouseUp, x, y));
            break;
        }
        case 7: {
            constexpr Kind kOthers[] = {Kind::FocusNext, Kind::FocusPrev, Kind::Tab, Kind::Expose};
            game.input(platform::InputEvent::of(kOthers[input.byte() % 4]));
            break;
        }
        case 8:
            game.random.setSeed(static_cast<std::uint32_t>(input.byte()) << 8 | input.byte());
            break;
        default:
            waitFor(game, waitOf(input.byte()), runningBudget);
            break;
        }
    }
    return 0;
}
