#pragma once
// A scene object's picture: an icon (always 32 x 32 at the top-left corner, with its mask), a
// bitmap, or a vector drawing. Pictures never change in place, so copies share their data.

#include "platform/image.h"
#include "platform/sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace platform {

enum class PictureKind { Empty, Icon, Bitmap, Drawing };

class TPicture {
public:
    TPicture() = default;
    static TPicture icon(std::string_view assetName);
    static TPicture bitmap(std::string_view assetName);
    static TPicture drawing(std::string_view assetName);

    [[nodiscard]] PictureKind kind() const { return data_ ? data_->kind : PictureKind::Empty; }
    // The decoded pixels of an icon or bitmap.
    [[nodiscard]] const Image& image() const;
    // A drawing rendered at the given size (kept for the next repaint).
    [[nodiscard]] const Image& renderedAt(int width, int height) const;
    // The picture ready to draw: an icon or bitmap at its natural size, or stretched to the given
    // size (nearest neighbour), or a drawing rendered at it. Made once, kept for every repaint.
    [[nodiscard]] const Sprite& sprite() const;
    [[nodiscard]] const Sprite& spriteAt(int width, int height) const;
    // True when both hold the same picture data (a copy of the other).
    [[nodiscard]] bool sameAs(const TPicture& other) const { return data_ == other.data_; }

private:
    struct Data {
        PictureKind kind = PictureKind::Empty;
        Image image;
        std::span<const unsigned char> svg;
        mutable std::map<std::pair<int, int>, Image> renders;
        mutable std::optional<Sprite> natural;
        mutable std::map<std::pair<int, int>, Sprite> sized;
    };
    explicit TPicture(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

} // namespace platform
