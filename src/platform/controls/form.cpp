/*
 * Turns input events into focus changes, key presses and clicks on a form's controls. dispatch()
 * is the entry point: keys go to the focused control, and mouse events are resolved by searching
 * the control trees from the top down. Focus moves use a list built afresh from the paint order,
 * so changes to visibility or CanFocus count at the next event. The focus changes hands in focus()
 * alone, which keeps the old and new controls' flags in step with the form.
 */
#include "platform/controls/form.h"

#include <algorithm>

namespace platform {
namespace {

void addFocusable(TControl* control, std::vector<TControl*>& found)
{
    if (control->CanFocus && control->Visible()) {
        found.push_back(control);
    }
    for (TControl* child : control->children()) {
        addFocusable(child, found);
    }
}

// The topmost of `control` and its children under (x, y) that takes clicks: children lie above
// their parent, later ones above earlier ones.
TControl* clickTargetIn(TControl* control, int x, int y)
{
    // Children are clipped to their parent, so a miss here rules out the whole subtree.
    if (!control->shownRect().contains(x, y)) {
        return nullptr;
    }
    const auto& children = control->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (TControl* target = clickTargetIn(*child, x, y)) {
            return target;
        }
    }
    // A control that takes no clicks yields null, which lets the search go on to whatever lies
    // beneath it.
    return control->takesClicks() ? control : nullptr;
}

} // namespace

TCustomForm::TCustomForm(std::string caption, int clientWidth, int clientHeight, std::uint32_t color)
    : caption_(std::move(caption)), color_(color), scene_(clientWidth, clientHeight)
{
}

const TControl* TCustomForm::focusedControl() const
{
    return focused_;
}

void TCustomForm::selectFirst()
{
    for (TControl* control : focusable()) {
        if (control->TabStop) {
            focus(control);
            return;
        }
    }
}

void TCustomForm::dispatch(const InputEvent& event)
{
    switch (event.kind) {
    case InputEvent::Kind::Character:
        keyPress(event.character);
        break;
    case InputEvent::Kind::FocusNext:
        moveFocus(1, false);
        break;
    case InputEvent::Kind::FocusPrev:
        moveFocus(-1, false);
        break;
    case InputEvent::Kind::Tab:
        moveFocus(1, true);
        break;
    case InputEvent::Kind::MouseDown:
        pressed_ = clickTargetAt(event.x, event.y);
        break;
    case InputEvent::Kind::MouseUp: {
        TControl* released = clickTargetAt(event.x, event.y);
        const TControl* pressed = pressed_;
        // Cleared before the click runs, so the click handler starts with no press pending.
        pressed_ = nullptr;
        // The null test matters: a press and release that both hit nothing would also compare
        // equal.
        if (released != nullptr && pressed == released) {
            click(released);
        }
        break;
    }
    case InputEvent::Kind::ClickTabStop:
        clickTabStop();
        break;
    case InputEvent::Kind::SpaceDown:
        if (focused_ != nullptr) {
            focused_->SpaceDown();
        }
        break;
    case InputEvent::Kind::SpaceUp:
        if (focused_ != nullptr) {
            focused_->SpaceUp();
        }
        break;
    case InputEvent::Kind::Activated:
        setActive(true);
        break;
    case InputEvent::Kind::Deactivated:
        setActive(false);
        break;
    case InputEvent::Kind::Expose:
    case InputEvent::Kind::Close:
        break;
    }
}

void TCustomForm::click(TControl* control)
{
    if (control->CanFocus) {
        focus(control);
    }
    control->Click();
}

void TCustomForm::clickTabStop()
{
    for (TControl* control : focusable()) {
        if (control->TabStop && control->takesClicks()) {
            click(control);
            return;
        }
    }
}

void TCustomForm::setActive(bool active)
{
    // Remembered even without a focused control, because focus() hands it to the next one that
    // gains the focus.
    active_ = active;
    if (focused_ != nullptr) {
        focused_->setWindowActive(active_);
    }
}

void TCustomForm::keyPress(std::uint8_t key)
{
    if (OnKeyPress) {
        // The handler gets the key by reference, so a value it changes is what the focused control
        // receives.
        OnKeyPress(key);
    }
    if (focused_ != nullptr) {
        focused_->KeyPress(key);
    }
}

void TCustomForm::moveFocus(int step, bool tabStopsOnly)
{
    const std::vector<TControl*> order = focusable();
    if (order.empty()) {
        return;
    }
    const auto current = std::find(order.begin(), order.end(), focused_);
    const auto count = static_cast<int>(order.size());
    const int start = current == order.end() ? 0 : static_cast<int>(current - order.begin());
    // Tries each position once, ending on the starting one, so a lone tab stop keeps the focus. If
    // no control qualifies, nothing changes.
    for (int moved = 1; moved <= count; ++moved) {
        // The added count keeps the index positive when stepping back: with 3 controls, start 0
        // and step -1, -1 % 3 is -1, and (-1 + 3) % 3 gives 2, the last one. Forward from 2, 3 % 3
        // wraps to 0.
        TControl* next = order[static_cast<std::size_t>(((start + moved * step) % count + count) % count)];
        if (!tabStopsOnly || next->TabStop) {
            focus(next);
            return;
        }
    }
}

void TCustomForm::focus(TControl* control)
{
    if (control == nullptr || control == focused_) {
        return;
    }
    if (focused_ != nullptr) {
        focused_->setFocused(false);
    }
    focused_ = control;
    // Set before the focus flag, so the control already knows whether to show the focus when it
    // receives it.
    focused_->setWindowActive(active_);
    focused_->setFocused(true);
}

std::vector<TControl*> TCustomForm::focusable() const
{
    std::vector<TControl*> found;
    for (TControl* control : paintOrder_) {
        addFocusable(control, found);
    }
    return found;
}

TControl* TCustomForm::clickTargetAt(int x, int y) const
{
    // Walks backwards because the paint order runs bottom first.
    for (auto control = paintOrder_.rbegin(); control != paintOrder_.rend(); ++control) {
        if (TControl* target = clickTargetIn(*control, x, y)) {
            return target;
        }
    }
    return nullptr;
}

} // namespace platform
