/*
 * Carries out one parsed command on the headless game and reports how it went. A single generic
 * lambda visits the variant and picks its branch at compile time by the command's type. The limits
 * on the clock and on the draws queue are checked before the game is touched, so a refused command
 * leaves both as they were.
 */
#include "replay/script_player.h"

#include "platform/base/input.h"

#include <type_traits>

namespace replay {

Played play(window::HeadlessGame& game, const Command& command, bool fastForward)
{
    return std::visit(
        [&game, fastForward](const auto& c) -> Played {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, Wait> || std::is_same_v<T, Stall>) {
                // Compared with the room left on the clock: at kMaxClockMs - 5 a wait of 5 still
                // passes and one of 6 is refused.
                if (c.ms > kMaxClockMs - game.clock.nowMs()) {
                    return Played::PastClockLimit;
                }
                if constexpr (std::is_same_v<T, Stall>) {
                    game.stall(c.ms);
                } else if (fastForward) {
                    game.waitFastForwardingSettled(c.ms);
                } else {
                    game.wait(c.ms);
                }
            } else if constexpr (std::is_same_v<T, Tick>) {
                if (!game.tick()) {
                    return Played::NoTickDue;
                }
            } else if constexpr (std::is_same_v<T, Key>) {
                game.type(c.character);
            } else if constexpr (std::is_same_v<T, Input>) {
                game.input(c.event);
            } else if constexpr (std::is_same_v<T, Pad>) {
                game.press(c.button);
            } else if constexpr (std::is_same_v<T, ClickNovo>) {
                game.clickNovo();
            } else if constexpr (std::is_same_v<T, Toggle>) {
                game.clickCheckBox();
            } else if constexpr (std::is_same_v<T, Seed>) {
                game.random.setSeed(c.seed);
            } else if constexpr (std::is_same_v<T, Draws>) {
                // The difference holds only while the queue keeps within its limit. With 2^24 - 2
                // draws queued, a line of two fits, while a line of three is refused before any of
                // it is queued.
                if (c.values.size() > kMaxQueuedDraws - game.random.queuedDraws()) {
                    return Played::PastDrawsLimit;
                }
                for (const std::uint32_t value : c.values) {
                    game.random.queueDraw(value);
                }
            } else if constexpr (std::is_same_v<T, Close>) {
                game.input(platform::InputEvent::of(platform::InputEvent::Kind::Close));
                return Played::Closed;
            } else {
                // A command type added to the variant without a branch of its own stops the build
                // here, instead of passing for output.
                static_assert(std::is_same_v<T, Dump> || std::is_same_v<T, Shot>);
                return Played::Output;
            }
            return Played::Done;
        },
        command);
}

} // namespace replay
