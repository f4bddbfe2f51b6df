#include "window/headless_game.h"

namespace window {

HeadlessGame::HeadlessGame()
{
    random.setSeed(1);
    application.startupTick(form.Timer8);
    // The window system activates the window once it shows.
    application.handle(platform::InputEvent::of(platform::InputEvent::Kind::Activated));
    application.repaint();
}

void HeadlessGame::waitFastForwardingSettled(std::int64_t ms)
{
    platform::advanceVirtualTime(application, timers, clock, ms,
                                 [this](std::int64_t targetMs) { return skipSettledTicks(targetMs); });
}

bool HeadlessGame::skipSettledTicks(std::int64_t targetMs)
{
    race::Race& race = form.raceLogic();
    if (!race.settled()) {
        return false;
    }
    // Only lane timers run now, and each one's ticks touch its own car alone: their order does
    // not matter, and the repaints between them leave no mark the final one does not make.
    const auto laneTimers = race.scene().LaneTimer;
    for (std::size_t lane = 0; lane < laneTimers.size(); ++lane) {
        platform::TTimer& timer = *laneTimers[lane];
        if (!timer.running() || timer.nextDue() > targetMs) {
            continue;
        }
        const std::int64_t ticks = (targetMs - timer.nextDue()) / timer.periodMs() + 1;
        race.moveSettledLane(static_cast<int>(lane), ticks);
        timers.skipPeriods(timer, ticks);
    }
    return true;
}

void HeadlessGame::stall(std::int64_t ms)
{
    const std::int64_t target = clock.nowMs() + ms;
    if (pace && ms > 0) {
        pace(target);
    }
    clock.set(target);
}

bool HeadlessGame::tick()
{
    const std::optional<std::int64_t> due = timers.nextDeadline();
    if (!due || *due > clock.nowMs()) {
        return false;
    }
    application.repaint();
    application.runDueTick();
    application.repaint();
    return true;
}

void HeadlessGame::input(const platform::InputEvent& event)
{
    application.handle(event);
    application.repaint();
}

void HeadlessGame::type(std::uint8_t character)
{
    // A whole key stroke: the space bar's press and release surround its character.
    if (character == ' ') {
        input(platform::InputEvent::of(platform::InputEvent::Kind::SpaceDown));
    }
    input(platform::InputEvent::typed(character));
    if (character == ' ') {
        input(platform::InputEvent::of(platform::InputEvent::Kind::SpaceUp));
    }
}

void HeadlessGame::closeErrorBoxes()
{
    while (application.errorBox() != nullptr) {
        input(platform::InputEvent::typed('\r').forErrorBox());
    }
}

void HeadlessGame::clickNovo()
{
    clickAt(form.Label3);
}

void HeadlessGame::clickCheckBox()
{
    clickAt(form.CheckBox1);
}

void HeadlessGame::press(platform::PadInput pad)
{
    if (const auto event = platform::padInputEvent(platform::padMapping(pad).action)) {
        input(*event);
    }
}

void HeadlessGame::clickAt(const platform::TControl& control)
{
    const platform::TRect area = control.shownRect();
    const int x = area.Left + area.Width / 2;
    const int y = area.Top + area.Height / 2;
    input(platform::InputEvent::mouse(platform::InputEvent::Kind::MouseDown, x, y));
    input(platform::InputEvent::mouse(platform::InputEvent::Kind::MouseUp, x, y));
}

} // namespace window
