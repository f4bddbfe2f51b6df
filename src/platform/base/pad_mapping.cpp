/*
 * Looks up a pad button by its name in the table, and turns a table action into the window event
 * it stands for.
 */
#include "platform/base/pad_mapping.h"

namespace platform {

std::optional<PadInput> padButtonNamed(std::string_view name)
{
    for (const PadMapping& mapping : kPadMappings) {
        // The stick's two rows have a nonzero direction, so "leftx" finds nothing.
        if (mapping.axisDirection == 0 && mapping.sdlName == name) {
            return mapping.input;
        }
    }
    return std::nullopt;
}

std::optional<InputEvent> padInputEvent(const PadAction& action)
{
    switch (action.kind) {
    case PadAction::Kind::Character:
        return InputEvent::typed(action.character);
    case PadAction::Kind::ClickTabStop:
        return InputEvent::of(InputEvent::Kind::ClickTabStop);
    case PadAction::Kind::Nothing:
        break;
    }
    return std::nullopt;
}

} // namespace platform
