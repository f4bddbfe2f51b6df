/*
 * Routes a window's input events to its key handler, its focus and its clickable controls.
 * dispatch is the way in: characters go to keyPress, focus events end in focus, and a mouse press
 * leaves its target in pressed_ for the release to compare. Controls are registered beforehand and
 * held as bare pointers, so they must outlive the dispatching of events.
 */
#include "platform/form.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::uint8_t kSpace = ' ';

} // namespace

TCustomForm::TCustomForm(std::string caption, int clientWidth, int clientHeight, std::uint32_t color)
    : caption_(std::move(caption)), color_(color), scene_(clientWidth, clientHeight)
{
}

const TControl* TCustomForm::focusedControl() const
{
    return focused_;
}

void TCustomForm::setFocusOrder(std::vector<TControl*> order, TControl* tabStop, TControl* initial)
{
    focusOrder_ = std::move(order);
    tabStop_ = tabStop;
    // setCheckBox has to come before this call, because focus tells the check box its state only
    // when checkBox_ is set.
    focus(initial);
}

void TCustomForm::dispatch(const InputEvent& event)
{
    switch (event.kind) {
    case InputEvent::Kind::Character:
        keyPress(event.character);
        break;
    case InputEvent::Kind::FocusNext:
        moveFocus(1);
        break;
    case InputEvent::Kind::FocusPrev:
        moveFocus(-1);
        break;
    case InputEvent::Kind::Tab:
        focus(tabStop_);
        break;
    case InputEvent::Kind::MouseDown:
        pressed_ = clickTargetAt(event.x, event.y);
        break;
    case InputEvent::Kind::MouseUp: {
        const TControl* released = clickTargetAt(event.x, event.y);
        const TControl* pressed = pressed_;
        // Cleared before click runs, so one press gives at most one click, whatever the handler
        // does.
        pressed_ = nullptr;
        if (pressed != nullptr && pressed == released) {
            click(pressed);
        }
        break;
    }
    case InputEvent::Kind::Expose:
    case InputEvent::Kind::Close:
        break;
    }
}

void TCustomForm::keyPress(std::uint8_t key)
{
    if (OnKeyPress) {
        // The handler gets the key by reference and can change it: one that sets it to 0 keeps
        // Space from toggling the check box.
        OnKeyPress(key);
    }
    if (key == kSpace && checkBox_ != nullptr && focused_ == checkBox_) {
        checkBox_->Toggle();
    }
}

void TCustomForm::moveFocus(int step)
{
    if (focusOrder_.empty()) {
        return;
    }
    const auto current = std::find(focusOrder_.begin(), focusOrder_.end(), focused_);
    const auto count = static_cast<int>(focusOrder_.size());
    // With nothing focused yet, the first control counts as the current one, so a step forward
    // goes to the second.
    const int index = current == focusOrder_.end() ? 0 : static_cast<int>(current - focusOrder_.begin());
    // The remainder keeps the sign in C++, hence the added count. With two controls, index 0 and
    // step -1: -1 % 2 is -1, plus 2 is 1, the last control.
    focus(focusOrder_[static_cast<std::size_t>(((index + step) % count + count) % count)]);
}

void TCustomForm::focus(TControl* control)
{
    // Null leaves the focus alone, so Tab does nothing in a form without a tab stop.
    if (control == nullptr || control == focused_) {
        return;
    }
    focused_ = control;
    if (checkBox_ != nullptr) {
        checkBox_->setFocused(focused_ == checkBox_);
    }
}

const TControl* TCustomForm::clickTargetAt(int x, int y) const
{
    // The check box lies above everything else.
    if (checkBox_ != nullptr && checkBox_->shownRect().contains(x, y)) {
        return checkBox_;
    }
    // Searched backwards: where two labels overlap, the one registered later gets the click.
    for (auto label = clickableLabels_.rbegin(); label != clickableLabels_.rend(); ++label) {
        if ((*label)->shownRect().contains(x, y)) {
            return *label;
        }
    }
    return nullptr;
}

void TCustomForm::click(const TControl* target)
{
    // dispatch passes no null target. Null would equal an unset checkBox_ and be called through
    // here.
    if (target == checkBox_) {
        focus(checkBox_);
        checkBox_->Toggle();
        return;
    }
    for (TLabel* label : clickableLabels_) {
        if (label == target && label->OnClick) {
            label->OnClick();
        }
    }
}

} // namespace platform
