#pragma once
// TLabel: a caption on a box of its background colour, sized to the text.

#include "platform/controls/control.h"
#include "platform/paint/font.h"
#include "platform/paint/sprite.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class TLabel final : public TControl {
public:
    // `caption` is Windows-1252. Colours are 0xRRGGBB.
    TLabel(Scene& scene, TControl* parent, int left, int top, std::string caption, const Font& font,
           std::uint32_t textColor, std::uint32_t backgroundColor);

    [[nodiscard]] const std::string& Caption() const { return caption_; }
    // A new caption resizes the label, keeping its left and top edges.
    void SetCaption(const std::string& caption);

    // Fills its whole rectangle.
    [[nodiscard]] TRect opaqueArea() const override { return shownRect(); }

protected:
    void paint(const Canvas& canvas) const override;

private:
    void layout();

    std::string caption_;
    const Font& font_;
    std::uint32_t textColor_;
    std::uint32_t backgroundColor_;
    std::string textCaption_;                 // the caption text_ shows (the last one the font could draw)
    GlyphMask text_;                          // its coverage
    std::array<std::uint32_t, 256> shades_{}; // the text colour at each coverage over the background
    std::vector<std::uint32_t> box_;          // the background box with the caption on it
    Sprite appearance_;                       // box_, ready to draw
};

} // namespace platform
