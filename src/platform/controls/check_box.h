#pragma once
// TCheckBox: the classic two-state check box, box on the left and caption on the right.

#include "platform/controls/control.h"
#include "platform/paint/font.h"
#include "platform/paint/sprite.h"

#include <string>

namespace platform {

class TCheckBox final : public TControl {
public:
    TCheckBox(Scene& scene, TRect bounds, std::string caption, const Font& font, std::uint32_t textColor,
              std::uint32_t backgroundColor);

    [[nodiscard]] bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void Toggle() { SetChecked(!checked_); }

    [[nodiscard]] bool takesClicks() const override { return true; }
    void Click() override; // toggles, then OnClick
    // Space toggles as the standard check box does: once per press, on the release, and only if
    // the check box held the focus in an active window all along (the space characters go to the
    // window's key handler as any others).
    void SpaceDown() override { spacePressed_ = true; }
    void SpaceUp() override;

    // Fills its whole rectangle.
    [[nodiscard]] TRect opaqueArea() const override { return shownRect(); }

protected:
    void paint(const Canvas& canvas) const override;
    void focusChanged() override;

private:
    std::string caption_;
    std::uint32_t textColor_;
    std::uint32_t backgroundColor_;
    GlyphMask text_;
    TextSize textSize_;
    bool checked_ = false;
    bool spacePressed_ = false;
    void paintFace(const Canvas& canvas, TRect b) const;

    // The look for the state it was painted in.
    mutable Sprite appearance_;
    mutable bool appearanceChecked_ = false;
    mutable bool appearanceFocused_ = false;
};

} // namespace platform
