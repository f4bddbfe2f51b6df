/*
 * Lays out, draws and runs a small message window with one button. The text is measured first, and
 * the window size and every rectangle follow from that measurement; the constructor then builds
 * three parentless controls on the form's scene and adds them to the paint order. Input goes
 * through handle(), which keeps its own press and activation flags instead of using the form's
 * focus routing, and passes them to the button after each event. The outcome is read from done(),
 * which stays true once set.
 */
#include "platform/controls/error_box.h"

#include "platform/paint/appearance.h"
#include "platform/paint/palette.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Where the box's parts go, from the size of its text.
struct ErrorBoxLayout {
    // Client-area size; the rectangles below are in its coordinates. This struct and OkButton stay
    // outside the unnamed namespace because the header forward-declares both.
    int width;
    int height;
    TRect icon;
    TRect text;
    TRect button;
};

namespace {

constexpr std::uint32_t kFace = colors::cl3DLight;
constexpr std::uint32_t kHighlight = colors::clBtnHighlight;
constexpr std::uint32_t kShadow = colors::clBtnShadow;
constexpr std::uint32_t kDarkShadow = colors::cl3DDkShadow;
constexpr std::uint32_t kText = colors::clBlack;
constexpr std::uint32_t kStopRed = colors::clRed;
constexpr std::uint32_t kStopRim = colors::clMaroon;
constexpr std::uint32_t kStopCross = colors::clWhite;

// The classic message box's measures: margins, the 32-pixel icon, the text beside it and the
// 75 x 23 button centred below.
constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 11;

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;

// For a text of 100 x 13, the text starts at x = 11 + 32 + 12 = 55 and the window is 55 + 100 + 11
// = 166 wide. The content row is 32 high, so the button starts at y = 54 and the window is 54 + 23
// + 11 = 88 high. The text sits at y = 11 + 19 / 2 = 20.
ErrorBoxLayout layoutFor(TextSize text)
{
    const int textLeft = kMargin + kIconSize + kIconGap;
    // The second operand, 97, keeps room for the button and its margins when the text is very
    // short.
    const int width = std::max(textLeft + text.width + kMargin, kButtonWidth + 2 * kMargin);
    // The taller of icon and text sets the row height; the other is centred against it.
    const int contentHeight = std::max(kIconSize, text.height);
    const int buttonTop = kMargin + contentHeight + kButtonGap;
    return {width,
            buttonTop + kButtonHeight + kMargin,
            {kMargin, kMargin + (contentHeight - kIconSize) / 2, kIconSize, kIconSize},
            {textLeft, kMargin + (contentHeight - text.height) / 2, text.width, text.height},
            {(width - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight}};
}

// The bottom and right edges are drawn last, so they own the corners shared with the top and left
// edges.
void frame(const Canvas& canvas, TRect r, std::uint32_t topLeft, std::uint32_t bottomRight)
{
    canvas.hline(r.Left, r.Right() - 1, r.Top, topLeft);
    canvas.vline(r.Left, r.Top, r.Bottom() - 1, topLeft);
    canvas.hline(r.Left, r.Right() - 1, r.Bottom() - 1, bottomRight);
    canvas.vline(r.Right() - 1, r.Top, r.Bottom() - 1, bottomRight);
}

TRect inset(TRect r, int by)
{
    return {r.Left + by, r.Top + by, r.Width - 2 * by, r.Height - 2 * by};
}

// The stop sign: a red disc with a dark rim and a white cross.
class StopIcon final : public TControl {
public:
    StopIcon(Scene& scene, TRect bounds) : TControl(scene, nullptr, bounds) {}

protected:
    void paint(const Canvas& canvas) const override
    {
        const TRect b = clientBounds();
        // Pixels run from 0 to 31, so the centre falls between two of them, at 15.5. Along a
        // middle row, x = 0 is about 15.5 away and becomes rim, while x = 2 is about 13.5 away and
        // becomes disc. The corners, about 21.9 away, are left unpainted.
        const double centre = (kIconSize - 1) / 2.0;
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                const double distance = std::hypot(x - centre, y - centre);
                // Near either diagonal the two offsets are almost equal, so one test yields both
                // arms; the second limit ends them 6.5 pixels either side of the centre.
                const bool onCross =
                    std::abs(std::abs(x - centre) - std::abs(y - centre)) < 2.0 && std::abs(x - centre) < 7.0;
                if (distance <= 14.5) {
                    canvas.setPixel(b.Left + x, b.Top + y, onCross ? kStopCross : kStopRed);
                } else if (distance <= 16.0) {
                    canvas.setPixel(b.Left + x, b.Top + y, kStopRim);
                }
            }
        }
    }
};

class Message final : public TControl {
public:
    Message(Scene& scene, TRect bounds, GlyphMask text) : TControl(scene, nullptr, bounds), text_(std::move(text)) {}

protected:
    void paint(const Canvas& canvas) const override
    {
        const TRect b = clientBounds();
        canvas.drawMask(text_, b.Left, b.Top, kText);
    }

private:
    GlyphMask text_;
};

} // namespace

// The default push button: a black frame round the raised face, sunken while pressed.
class OkButton final : public TControl {
public:
    OkButton(Scene& scene, TRect bounds, const Font& font)
        : TControl(scene, nullptr, bounds), caption_(font.render("OK")), captionSize_(font.measure("OK"))
    {
    }

    void setPressed(bool pressed)
    {
        // handle() calls this after each event, so an unchanged state must not queue a repaint.
        if (pressed != pressed_) {
            pressed_ = pressed;
            invalidate();
        }
    }
    void setFocusMark(bool shown)
    {
        if (shown != focusMark_) {
            focusMark_ = shown;
            invalidate();
        }
    }

protected:
    void paint(const Canvas& canvas) const override
    {
        const TRect b = clientBounds();
        canvas.fillRect(b, kFace);
        frame(canvas, b, kDarkShadow, kDarkShadow);
        if (pressed_) {
            frame(canvas, inset(b, 1), kShadow, kShadow);
        } else {
            frame(canvas, inset(b, 1), kHighlight, kDarkShadow);
            frame(canvas, inset(b, 2), kFace, kShadow);
        }
        // The caption moves one pixel right and down with the pressed face; the focus frame stays
        // where it is.
        const int shift = pressed_ ? 1 : 0;
        canvas.drawMask(caption_, b.Left + (b.Width - captionSize_.width) / 2 + shift,
                        b.Top + (b.Height - captionSize_.height) / 2 + shift, kText);
        if (focusMark_) {
            paintFocusFrame(canvas, inset(b, 4));
        }
    }

private:
    GlyphMask caption_;
    TextSize captionSize_;
    bool pressed_ = false;
    bool focusMark_ = false;
};

// Delegates so that the layout is worked out once, before the base class needs the window size.
ErrorBox::ErrorBox(const std::string& title, const std::string& text, const Font& font)
    : ErrorBox(title, text, font, layoutFor(font.measure(text)))
{
}

ErrorBox::ErrorBox(const std::string& title, const std::string& text, const Font& font, const ErrorBoxLayout& layout)
    : TCustomForm(title, layout.width, layout.height, kFace), text_(text)
{
    // Each control refers to the scene in the base class, which outlives these members. The paint
    // order holds plain pointers; ownership stays with the unique_ptrs.
    icon_ = std::make_unique<StopIcon>(scene(), layout.icon);
    message_ = std::make_unique<Message>(scene(), layout.text, font.render(text));
    ok_ = std::make_unique<OkButton>(scene(), layout.button, font);
    addToPaintOrder(*icon_);
    addToPaintOrder(*message_);
    addToPaintOrder(*ok_);
    scene().invalidateAll();
}

// Defined here because destroying a unique_ptr<OkButton> needs the complete type.
ErrorBox::~ErrorBox() = default;

TRect ErrorBox::okButtonRect() const
{
    return ok_->clientBounds();
}

void ErrorBox::handle(const InputEvent& event)
{
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::Character:
        done_ = done_ || event.character == kEnter || event.character == kEscape;
        break;
    case Kind::SpaceDown:
        spacePressed_ = true;
        break;
    case Kind::SpaceUp:
        done_ = done_ || spacePressed_;
        spacePressed_ = false;
        break;
    case Kind::MouseDown:
        // Assigned afresh at each press: one that starts elsewhere and is released over OK does
        // not finish the box.
        mousePressed_ = ok_->clientBounds().contains(event.x, event.y);
        break;
    case Kind::MouseUp:
        done_ = done_ || (mousePressed_ && ok_->clientBounds().contains(event.x, event.y));
        mousePressed_ = false;
        break;
    case Kind::Activated:
    case Kind::Deactivated:
        active_ = event.kind == Kind::Activated;
        if (!active_) {
            // Drops a press held while the window loses activation, so a release after it becomes
            // active again does nothing.
            spacePressed_ = false;
        }
        break;
    case Kind::Close:
        done_ = true;
        break;
    case Kind::Expose:
        scene().invalidateAll();
        break;
    case Kind::FocusNext:
    case Kind::FocusPrev:
    case Kind::Tab:
    case Kind::ClickTabStop:
        break; // OK is the box's only control
    }
    // One place brings the button in line with the flags, whatever the event was; finishing also
    // raises it again.
    ok_->setPressed(!done_ && (spacePressed_ || mousePressed_));
    ok_->setFocusMark(active_);
}

} // namespace platform
