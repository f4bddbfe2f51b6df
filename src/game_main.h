#pragma once
// The game as a program: builds the main window, shows it and runs the event loop until the window
// is closed. The game's entry uses it as it is; the measuring tool's build and the tests' variant
// of the game add their part through GameVariant.

#include "platform/loop/application.h"
#include "platform/base/clock.h"
#include "platform/loop/timer.h"
#include "window/FrmBrivona.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace game {

struct GameVariant {
    // The name that starts every line the program writes for the user ("NAME: ..."): platform::programName().
    const char* programName = "brivona";
    // Called once the form is built, before the window shows: may wrap its handlers.
    std::function<void(window::TForm1&, platform::TimerService&)> adjustForm;
    // Called once everything is built, before the loop runs; what it returns lives until the
    // loop has ended.
    std::function<std::shared_ptr<void>(platform::Application&, const platform::Clock&)> attach;
    // The race's invariant checks after every handler, in a build made with them.
    bool checkInvariants = true;
    // When set, every reseed takes this value instead of the time: each race draws the same
    // intervals and cars, whenever it starts (the clock still drives the timers).
    std::optional<std::uint32_t> seed;
};

// Runs the game to its end and gives the exit status: 0 when the window was closed, 1 after an
// error, told in one line on standard error (or, where the program has none, in a message box:
// window_system.h). SDL starts with the window and is shut down when the window is destroyed, on
// every way out.
int runGame(const GameVariant& variant = {});

} // namespace game
