#pragma once
// TCustomForm: the main window's client area, its paint order, the keyboard focus and the routing
// of typed characters and clicks.
//   - Key preview: every typed character reaches OnKeyPress first, then the focused control.
//   - The check box is the only tab stop and holds the focus from the start; Space toggles it
//     after OnKeyPress ran. The arrow keys move the focus between the panel and the check box.
//   - A click (left button pressed and released on the same object) on a label runs its OnClick;
//     on the check box it toggles it and gives it the focus. Pictures and labels never take it.

#include "platform/check_box.h"
#include "platform/control.h"
#include "platform/input.h"
#include "platform/label.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class TCustomForm {
public:
    TCustomForm(std::string caption, int clientWidth, int clientHeight, std::uint32_t color);
    virtual ~TCustomForm() = default;
    TCustomForm(const TCustomForm&) = delete;
    TCustomForm& operator=(const TCustomForm&) = delete;

    [[nodiscard]] const std::string& Caption() const { return caption_; }
    [[nodiscard]] std::uint32_t Color() const { return color_; }
    [[nodiscard]] Scene& scene() { return scene_; }
    [[nodiscard]] const Scene& scene() const { return scene_; }
    // The window's own objects, bottom first (children paint with their parent).
    [[nodiscard]] const std::vector<const TControl*>& paintOrder() const { return paintOrder_; }
    [[nodiscard]] const TControl* focusedControl() const;

    // Routes one input event (Expose and Close are the event loop's business).
    void dispatch(const InputEvent& event);

    std::function<void(std::uint8_t& key)> OnKeyPress;

protected:
    void addToPaintOrder(const TControl& control) { paintOrder_.push_back(&control); }
    // Controls that can hold the focus, in the order the arrow keys visit them; `tabStop` and
    // `initial` are among them.
    void setFocusOrder(std::vector<TControl*> order, TControl* tabStop, TControl* initial);
    void addClickable(TLabel& label) { clickableLabels_.push_back(&label); }
    void setCheckBox(TCheckBox& checkBox) { checkBox_ = &checkBox; }

private:
    void keyPress(std::uint8_t key);
    void moveFocus(int step);
    void focus(TControl* control);
    [[nodiscard]] const TControl* clickTargetAt(int x, int y) const;
    void click(const TControl* target);

    std::string caption_;
    std::uint32_t color_;
    Scene scene_;
    std::vector<const TControl*> paintOrder_;
    std::vector<TControl*> focusOrder_;
    TControl* tabStop_ = nullptr;
    TControl* focused_ = nullptr;
    std::vector<TLabel*> clickableLabels_;
    TCheckBox* checkBox_ = nullptr;
    const TControl* pressed_ = nullptr;
};

} // namespace platform
