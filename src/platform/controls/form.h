#pragma once
// TCustomForm: the main window's client area, its paint order, the keyboard focus and the routing
// of typed characters and clicks, over the controls' own input properties (control.h).
//   - Key preview: every typed character reaches OnKeyPress first, then the focused control.
//   - The arrow keys move the focus through the controls that can focus, in paint order (a panel
//     before its children); Tab moves it to the next of them that is a tab stop.
//   - A click (left button pressed and released on the same control) goes to the topmost control
//     under the mouse that takes clicks; one that can focus takes the focus first.
//   - A click on the tab stop (a pad's button) is a click on the first control that is a tab stop,
//     wherever the mouse is: it takes the focus, then the click.
//   - The space bar's press and release go to the focused control (the check box toggles on the
//     release); the focused control shows its focus only while the window is active.

#include "platform/base/input.h"
#include "platform/controls/control.h"
#include "platform/controls/paint_columns.h"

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
    [[nodiscard]] const std::vector<TControl*>& paintOrder() const { return paintOrder_; }
    // Calls `visit(control)` in paint order for the objects that may paint in `area`: a part of
    // the paint order that holds every one that does.
    template <typename Visit>
    void forEachNear(TRect area, Visit&& visit) const
    {
        columns_.forEachBeside(scene_, paintOrder_, area, visit);
    }
    [[nodiscard]] const TControl* focusedControl() const;

    // Routes one input event (Expose and Close are the event loop's business).
    void dispatch(const InputEvent& event);

    std::function<void(std::uint8_t& key)> OnKeyPress;

protected:
    void addToPaintOrder(TControl& control) { paintOrder_.push_back(&control); }
    // Gives the focus to the first tab stop, once every control is in the paint order.
    void selectFirst();

private:
    void keyPress(std::uint8_t key);
    void moveFocus(int step, bool tabStopsOnly);
    void click(TControl* control);
    void clickTabStop();
    void focus(TControl* control);
    void setActive(bool active);
    // The controls that can focus, in paint order.
    [[nodiscard]] std::vector<TControl*> focusable() const;
    [[nodiscard]] TControl* clickTargetAt(int x, int y) const;

    std::string caption_;
    std::uint32_t color_;
    Scene scene_;
    std::vector<TControl*> paintOrder_;
    mutable PaintColumns columns_;
    TControl* focused_ = nullptr;
    const TControl* pressed_ = nullptr;
    bool active_ = false; // the window system activates the window once it shows
};

} // namespace platform
