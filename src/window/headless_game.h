#pragma once
// The whole game, headless, on a virtual clock: the real TForm1 and everything under it, driven
// by typed characters, clicks and waits, wired as the program and the page are (game_wiring.h).
// The tests and brivona-replay both play through it.

#include "platform/base/clock.h"
#include "platform/base/pad_mapping.h"
#include "platform/base/random.h"
#include "platform/loop/application.h"
#include "platform/loop/headless.h"
#include "platform/loop/timer.h"
#include "window/FrmBrivona.h"
#include "window/game_wiring.h"

#include <cstdint>
#include <functional>

namespace window {

class HeadlessGame {
public:
    // Builds the window and runs the event loop's first act, the start-up tick, at 0 ms.
    HeadlessGame();

    void wait(std::int64_t ms) { platform::advanceVirtualTime(application, timers, clock, ms, {}, pace); }
    // The same, but once the race has settled (race::Race::settled) the ticks left are taken at
    // once: the state, the schedule and the frame come out as wait's, in no time whatever `ms`.
    void waitFastForwardingSettled(std::int64_t ms);
    void type(std::uint8_t character);             // as typed on the keyboard: key handler, then the focused control
    void clickNovo();                              // a click on "Novo (n)"
    void clickCheckBox();                          // a click on "Dificuldade"
    void press(platform::PadInput input);          // a pad's button pressed and let go: what it stands for
    void input(const platform::InputEvent& event); // any other input, then the repaint
    void closeErrorBoxes();                        // Enter in each error box that is up
    // What a recording of the real loop needs (docs/replay.md): the clock moved on by `ms` with
    // the ticks that fall due left waiting, as a late loop leaves them; and the one tick due first
    // run now, as the loop runs it (a timer that missed periods ticks once for them all). False
    // when no tick is due.
    void stall(std::int64_t ms);
    bool tick();

    // Told before the clock moves, and where to (advanceVirtualTime): a player that shows the
    // run at its own pace waits there. None: the run takes no time.
    std::function<void(std::int64_t atMs)> pace;

    // The frame as the compositor paints it now.
    [[nodiscard]] const platform::Framebuffer& frame() const { return application.frame(); }

    platform::VirtualClock clock;

private:
    GameForm game_{GameVariant{}, clock};

public:
    platform::TimerService& timers = game_.timers;
    platform::RandomService& random = game_.random;
    TForm1& form = game_.form;
    platform::HeadlessBackend backend;

private:
    GameApplication application_{GameVariant{}, game_, clock, backend};

public:
    platform::Application& application = application_.application;

private:
    void clickAt(const platform::TControl& control);
    bool skipSettledTicks(std::int64_t targetMs);
};

} // namespace window
