#include "platform/sdl/gamepad.h"

#include "platform/sdl/window_system.h"

#include <algorithm>
#include <string>

namespace platform::sdl {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::optional<std::int64_t> earliest(std::optional<std::int64_t> a, std::optional<std::int64_t> b)
{
    if (!a || !b) {
        return a ? a : b;
    }
    return std::min(*a, *b);
}

// Where the stick points after `value`, from where it pointed: past the push it points that way,
// within the dead zone at nothing; between the two, as before (unless it swung over to the other side).
int stickDirection(int previous, int value)
{
    if (value <= -kPadStickPush) {
        return -1;
    }
    if (value >= kPadStickPush) {
        return +1;
    }
    if (value > -kPadStickDeadZone && value < kPadStickDeadZone) {
        return 0;
    }
    return (value < 0) == (previous < 0) ? previous : 0;
}

PadInput stickInput(int direction)
{
    return direction < 0 ? PadInput::StickLeft : PadInput::StickRight;
}

bool lostKeyboard(const SDL_Event& event)
{
    return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
}

} // namespace

Gamepads::Gamepads()
{
    for (const PadMapping& mapping : kPadMappings) {
        const std::string name(mapping.sdlName);
        if (mapping.axisDirection != 0) {
            stickAxis_ = SDL_GameControllerGetAxisFromString(name.c_str());
            continue;
        }
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button != SDL_CONTROLLER_BUTTON_INVALID) {
            byButton_[static_cast<std::size_t>(button)] = mapping.input;
        }
    }
    startWhenAPadMayBeThere();
}

Gamepads::~Gamepads()
{
    for (const Pad& pad : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void Gamepads::startWhenAPadMayBeThere()
{
    if (started_ || startRefused_ ||
        (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && !window_system::gamePadMayBePresent())) {
        return;
    }
    // Game pads are a bonus: without them the keyboard plays as before.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        PlayFailure("cannot use game pads").failed(SDL_GetError());
        startRefused_ = true;
        return;
    }
    started_ = true;
}

std::optional<std::int64_t> Gamepads::nextLookNs() const
{
    if (pads_.empty()) {
        return std::nullopt;
    }
    return lookedNs_ + kPadLookIntervalNs;
}

std::optional<std::int64_t> Gamepads::wakeBy(std::optional<std::int64_t> deadlineNs) const
{
    return earliest(earliest(deadlineNs, nextLookNs()), nextRepeatNs());
}

bool Gamepads::woke(const Clock& clock, bool inputCame)
{
    const std::int64_t nowNs = clock.nowNs();
    wokeNs_ = nowNs;
    const std::optional<std::int64_t> repeatNs = nextRepeatNs();
    const std::optional<std::int64_t> lookNs = nextLookNs();
    const bool look = inputCame || (lookNs && nowNs >= *lookNs) || (repeatNs && nowNs >= *repeatNs);
    if (look) {
        lookedNs_ = nowNs;
    }
    return look;
}

void Gamepads::pumped(std::deque<InputEvent>& out)
{
    startWhenAPadMayBeThere();
    if (!started_) {
        return;
    }
    // A held key stops repeating when the window loses the keyboard; so does a held button.
    SDL_Event windowEvents[16];
    const int count = SDL_PeepEvents(windowEvents, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    if (std::any_of(windowEvents, windowEvents + std::max(count, 0), lostKeyboard)) {
        repeat_.reset();
    }
    // The repeats fell due before the wake; the events are seen at it.
    while (repeat_ && *nextRepeatNs() <= wokeNs_) {
        if (const std::optional<InputEvent> event = padInputEvent(padMapping(repeat_->input).action)) {
            out.push_back(*event);
        }
        ++repeat_->given;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) {
        take(event, out);
    }
    keepInStepWithSdl();
}

void Gamepads::keepInStepWithSdl()
{
    // SDL announces a pad plugged in or pulled out with an event, pushed by whichever thread found
    // it (a platform's device thread, a virtual pad's owner): one pushed after the events above
    // were taken goes to the backend with the rest of the queue. The list of devices is the truth.
    for (std::size_t i = pads_.size(); i-- > 0;) {
        if (SDL_GameControllerGetAttached(pads_[i].controller) != SDL_TRUE) {
            close(pads_[i].id);
        }
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (find(id) == nullptr && std::find(refused_.begin(), refused_.end(), id) == refused_.end() &&
            SDL_IsGameController(index) == SDL_TRUE) {
            open(index);
        }
    }
}

void Gamepads::take(const SDL_Event& event, std::deque<InputEvent>& out)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (event.cbutton.button < byButton_.size() && find(event.cbutton.which) != nullptr) {
            if (const std::optional<PadInput> input = byButton_[event.cbutton.button]) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                    press(*input, event.cbutton.which, out);
                } else {
                    release(*input, event.cbutton.which);
                }
            }
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == stickAxis_) {
            if (Pad* pad = find(event.caxis.which)) {
                moveStick(*pad, event.caxis.value, out);
            }
        }
        break;
    default:
        break;
    }
}

void Gamepads::open(int deviceIndex)
{
    // SDL announces the pads plugged in before it started twice: once as it starts, once as found.
    // One pulled out again before its announcement was read has no instance any more.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || find(id) != nullptr) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        openFailure_.failed(SDL_GetError());
        refused_.push_back(id); // not tried again at every pump
        return;
    }
    openFailure_.succeeded();
    pads_.push_back({controller, id, 0});
}

void Gamepads::close(SDL_JoystickID id)
{
    const auto pad = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (pad == pads_.end()) {
        return;
    }
    if (repeat_ && repeat_->pad == id) {
        repeat_.reset();
    }
    SDL_GameControllerClose(pad->controller);
    pads_.erase(pad);
}

void Gamepads::press(PadInput input, SDL_JoystickID pad, std::deque<InputEvent>& out)
{
    const PadMapping& mapping = padMapping(input);
    if (const std::optional<InputEvent> event = padInputEvent(mapping.action)) {
        out.push_back(*event);
    }
    if (mapping.repeats) {
        repeat_ = Repeat{input, pad, wokeNs_, 0};
    }
}

void Gamepads::release(PadInput input, SDL_JoystickID pad)
{
    if (repeat_ && repeat_->input == input && repeat_->pad == pad) {
        repeat_.reset();
    }
}

void Gamepads::moveStick(Pad& pad, int value, std::deque<InputEvent>& out)
{
    const int direction = stickDirection(pad.stick, value);
    if (direction == pad.stick) {
        return;
    }
    if (pad.stick != 0) {
        release(stickInput(pad.stick), pad.id);
    }
    pad.stick = direction;
    if (direction != 0) {
        press(stickInput(direction), pad.id, out);
    }
}

Gamepads::Pad* Gamepads::find(SDL_JoystickID id)
{
    const auto pad = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    return pad == pads_.end() ? nullptr : &*pad;
}

std::optional<std::int64_t> Gamepads::nextRepeatNs() const
{
    if (!repeat_) {
        return std::nullopt;
    }
    return repeat_->pressedNs + kPadRepeatDelayNs + repeat_->given * kNsPerSecond / kPadRepeatsPerSecond;
}

} // namespace platform::sdl
