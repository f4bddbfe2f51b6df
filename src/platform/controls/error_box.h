#pragma once
// The error box: a small window of its own in the classic look, the application title as its
// caption, the stop sign, the message and an OK button. The event loop shows it over the main
// window and keeps running beneath it; the box only decides when it is done:
//   - Enter or Esc typed, a click on OK (pressed and released on it), or a close of its window;
//   - Space on the OK button, as a button takes it: pressed and released while the box is up (the
//     release of a press the box never saw does nothing).
// The OK button shows its dotted focus mark while the box's window is active.

#include "platform/base/input.h"
#include "platform/controls/control.h"
#include "platform/controls/form.h"
#include "platform/paint/font.h"

#include <memory>
#include <string>

namespace platform {

class OkButton;
struct ErrorBoxLayout;

class ErrorBox final : public TCustomForm {
public:
    // `text` is Windows-1252, one line.
    ErrorBox(const std::string& title, const std::string& text, const Font& font);
    ~ErrorBox() override;

    [[nodiscard]] const std::string& Text() const { return text_; }
    void handle(const InputEvent& event);
    [[nodiscard]] bool done() const { return done_; }
    [[nodiscard]] TRect okButtonRect() const;

private:
    ErrorBox(const std::string& title, const std::string& text, const Font& font, const ErrorBoxLayout& layout);

    std::string text_;
    std::unique_ptr<TControl> icon_;
    std::unique_ptr<TControl> message_;
    std::unique_ptr<OkButton> ok_;
    bool active_ = false;
    bool spacePressed_ = false;
    bool mousePressed_ = false;
    bool done_ = false;
};

} // namespace platform
