#pragma once
// The game in the browser: builds the main window on the page's canvas and takes the first round;
// the browser's call backs run the rest (platform/sdl/web/web_loop.h) for as long as the page
// lives. The page's entry uses it as it is; the tests' page with a refused timer adjusts the form,
// and the traced page of the ports' pacing check (bench/ports/) attaches its trace.

#include "platform/loop/timer.h"
#include "window/FrmBrivona.h"

#include "platform/base/clock.h"
#include "platform/loop/application.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace game {

struct WebVariant {
    // Called once the form is built, before the first round: may wrap its handlers.
    std::function<void(window::TForm1&, platform::TimerService&)> adjustForm;
    // Called once everything is built, before the first round; what it returns lives as long as
    // the page.
    std::function<std::shared_ptr<void>(platform::Application&, const platform::Clock&)> attach;
    // The race's invariant checks after every handler, in a build made with them.
    bool checkInvariants = true;
    // When set, every reseed takes this value instead of the time: each race draws the same
    // intervals and cars (the clock still drives the timers).
    std::optional<std::uint32_t> seed;
};

// 0 once the game runs; 1 when it could not start, told on the console's error output in one line.
int startWebGame(const WebVariant& variant = {});

} // namespace game
