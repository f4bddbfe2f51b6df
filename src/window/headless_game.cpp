#include "window/headless_game.h"

#include "window/invariant_checks.h"

namespace window {

HeadlessGame::HeadlessGame()
{
    random.setSeed(1);
    checkInvariantsIfBuiltIn(application, form);
    application.startupTick(form.Timer8);
    // The window system activates the window once it shows.
    application.handle(platform::InputEvent::of(platform::InputEvent::Kind::Activated));
    application.repaint();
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
