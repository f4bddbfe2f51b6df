#pragma once
// TCheckBox: the classic two-state check box, box on the left and caption on the right.

#include "platform/control.h"
#include "platform/font.h"
#include "platform/sprite.h"

#include <string>

namespace platform {

class TCheckBox final : public TControl {
public:
    TCheckBox(Scene& scene, TRect bounds, std::string caption, const Font& font, std::uint32_t textColor,
              std::uint32_t backgroundColor);

    [[nodiscard]] bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void Toggle() { SetChecked(!checked_); }

    [[nodiscard]] bool Focused() const { return focused_; }
    void setFocused(bool focused); // the form moves the focus; this only shows it

    // Fills its whole rectangle.
    [[nodiscard]] TRect opaqueArea() const override { return shownRect(); }

protected:
    void paint(const Canvas& canvas) const override;

private:
    std::string caption_;
    std::uint32_t textColor_;
    std::uint32_t backgroundColor_;
    GlyphMask text_;
    TextSize textSize_;
    bool checked_ = false;
    bool focused_ = false;
    void paintFace(const Canvas& canvas, TRect b) const;

    // The look for the state it was painted in.
    mutable Sprite appearance_;
    mutable bool appearanceChecked_ = false;
    mutable bool appearanceFocused_ = false;
};

} // namespace platform
