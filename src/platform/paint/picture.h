#pragma once
// A scene object's picture: an icon (always 32 x 32 at the top-left corner, with its mask), a
// bitmap, or a vector drawing, as the build rasterised them. Pictures never change in place, so
// copies share their data.

#include "platform/paint/image.h"
#include "platform/paint/sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

namespace rasterised {
struct Picture;
}

enum class PictureKind { Empty, Icon, Bitmap, Drawing };

class TPicture {
public:
    TPicture() = default;
    // Each throws PlatformError for a picture the build did not rasterise.
    static TPicture icon(std::string_view assetName);
    static TPicture bitmap(std::string_view assetName);
    static TPicture drawing(std::string_view assetName);

    [[nodiscard]] PictureKind kind() const { return data_ ? data_->kind : PictureKind::Empty; }
    // The pixels of an icon or bitmap.
    [[nodiscard]] const Image& image() const;
    // A drawing at the given size; the build renders it at the one size the window shows it, and
    // any other size throws PlatformError.
    [[nodiscard]] const Image& renderedAt(int width, int height) const;
    // The picture ready to draw: an icon or bitmap at its natural size, or stretched to the given
    // size (nearest neighbour), or a drawing at it. Made once, kept for every repaint.
    [[nodiscard]] const Sprite& sprite() const;
    [[nodiscard]] const Sprite& spriteAt(int width, int height) const;
    // True when both hold the same picture data (a copy of the other).
    [[nodiscard]] bool sameAs(const TPicture& other) const { return data_ == other.data_; }

private:
    struct Data {
        PictureKind kind = PictureKind::Empty;
        const rasterised::Picture* source = nullptr;
        mutable std::optional<Image> image; // a copy of the source's pixels, made when asked for
        mutable std::optional<Sprite> natural;
        mutable std::map<std::pair<int, int>, Sprite> sized;
    };
    static TPicture make(PictureKind kind, std::string_view assetName);
    [[nodiscard]] const Image& sourceImage() const;
    [[nodiscard]] const Sprite& naturalSprite() const;
    explicit TPicture(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

} // namespace platform
