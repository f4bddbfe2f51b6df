/*
 * Builds the timers, random source and form first, then the event loop over them, running each of
 * the variant's hooks once the objects it takes exist.
 */
#include "window/game_wiring.h"

#include "window/invariant_checks.h"

namespace window {
namespace {

// With no seed the clock stands at 0, and random is given the caller's clock instead.
platform::VirtualClock stoppedAt(std::optional<std::uint32_t> seed)
{
    platform::VirtualClock clock;
    clock.set(seed.value_or(0));
    return clock;
}

} // namespace

GameForm::GameForm(const GameVariant& variant, const platform::Clock& clock)
    : timers(clock), seedClock(stoppedAt(variant.seed)),
      random(variant.seed ? static_cast<const platform::Clock&>(seedClock) : clock), form(timers, random)
{
    if (variant.adjustForm) {
        variant.adjustForm(form, timers);
    }
}

GameApplication::GameApplication(const GameVariant& variant, GameForm& game, const platform::Clock& clock,
                                 platform::Backend& backend)
    : application(kApplicationTitle, game.form, game.timers, backend)
{
    if (variant.checkInvariants) {
        checkInvariantsIfBuiltIn(application, game.form);
    }
    if (variant.attach) {
        // Declared after application, attached is destroyed before it.
        attached = variant.attach(application, clock);
    }
}

} // namespace window
