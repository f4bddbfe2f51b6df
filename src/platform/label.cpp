#include "platform/label.h"

#include "platform/appearance.h"

namespace platform {

TLabel::TLabel(Scene& scene, TControl* parent, int left, int top, std::string caption, const Font& font,
               std::uint32_t textColor, std::uint32_t backgroundColor)
    : TControl(scene, parent, {left, top, 0, 0}), caption_(std::move(caption)), font_(font), textColor_(textColor),
      backgroundColor_(backgroundColor)
{
    layout();
}

void TLabel::SetCaption(const std::string& caption)
{
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    invalidate();
    layout();
    invalidate();
}

void TLabel::layout()
{
    const TextSize size = font_.measure(caption_);
    const GlyphMask text = font_.render(caption_);
    appearance_ = paintOffscreen(size.width, size.height, [&](const Canvas& canvas, TRect box) {
        canvas.fillRect(box, backgroundColor_);
        canvas.drawMask(text, box.Left, box.Top, textColor_);
    });
    setBounds({Left(), Top(), size.width, size.height});
}

void TLabel::paint(const Canvas& canvas) const
{
    const TRect bounds = clientBounds();
    canvas.drawSprite(appearance_, bounds.Left, bounds.Top);
}

} // namespace platform
