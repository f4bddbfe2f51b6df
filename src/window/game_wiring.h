#pragma once
// One wiring of the game for every way it runs: the program on the desktop (game_main.h), the
// page (web_game.h) and the headless game of the tests and the replay tool (headless_game.h).
// Each brings its own clock and backend and drives the loop its own way; what a test's or a
// tool's variant of the game adds is said once, in GameVariant.

#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/loop/application.h"
#include "platform/loop/timer.h"
#include "window/FrmBrivona.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace window {

struct GameVariant {
    // The name that starts every line the program writes for the user ("NAME: ..."):
    // platform::programName().
    const char* programName = "brivona";
    // Called once the form is built, before the window shows: may wrap its handlers.
    std::function<void(TForm1&, platform::TimerService&)> adjustForm;
    // Called once everything is built, before the loop runs; what it returns lives as long as
    // the loop.
    std::function<std::shared_ptr<void>(platform::Application&, const platform::Clock&)> attach;
    // The race's invariant checks after every handler, in a build made with them.
    bool checkInvariants = true;
    // When set, every reseed takes this value instead of the time: each race draws the same
    // intervals and cars, whenever it starts (the clock still drives the timers).
    std::optional<std::uint32_t> seed;
    // brivona --record (game_main.cpp, on the desktop): the race is written into this file as it
    // goes (replay/script_recorder.h); the caller opened it and closes it. `recordName` names it
    // in messages.
    std::FILE* recordInto = nullptr;
    std::string recordName;
};

// The game's timers on `clock`, its random draws (from the variant's seed, or from the clock) and
// its main window, as the variant adjusts it: what the backend is made from.
struct GameForm {
    GameForm(const GameVariant& variant, const platform::Clock& clock);

    platform::TimerService timers;
    // The random service reseeds from the time it reads: a clock stopped at the seed gives the
    // same sequence every time.
    platform::VirtualClock seedClock;
    platform::RandomService random;
    TForm1 form;
};

// The event loop over the form and a backend, with the variant's checks and what it attaches.
struct GameApplication {
    GameApplication(const GameVariant& variant, GameForm& game, const platform::Clock& clock,
                    platform::Backend& backend);

    platform::Application application;
    std::shared_ptr<void> attached;
};

} // namespace window
