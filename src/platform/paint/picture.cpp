/*
 * Looks a picture up by name among the rasterised ones when it is made, then hands out its pixels
 * as images or sprites built on first request. The results are kept in the data that copies share,
 * so one copy's work serves the others. An empty picture or a size of zero or less gives an empty
 * result, while a drawing asked for at another size throws.
 */
#include "platform/paint/picture.h"

#include "platform/base/platform_error.h"
#include "platform/paint/rasterised.h"

#include <string>

namespace platform {
namespace {

const Image& emptyImage()
{
    static const Image empty;
    return empty;
}

const Sprite& emptySprite()
{
    static const Sprite empty;
    return empty;
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

TPicture TPicture::make(PictureKind kind, std::string_view assetName)
{
    auto data = std::make_shared<Data>();
    data->kind = kind;
    data->source = rasterised::findPicture(assetName);
    // Failing here lets the other methods use source unchecked once data_ is set.
    if (data->source == nullptr) {
        throw PlatformError("no built-in picture named " + std::string(assetName) +
                            ": the build rasterises the pictures assets/CMakeLists.txt lists");
    }
    return TPicture(std::move(data));
}

TPicture TPicture::icon(std::string_view assetName)
{
    return make(PictureKind::Icon, assetName);
}

TPicture TPicture::bitmap(std::string_view assetName)
{
    return make(PictureKind::Bitmap, assetName);
}

TPicture TPicture::drawing(std::string_view assetName)
{
    return make(PictureKind::Drawing, assetName);
}

// Needs data_ to be set, which image() and renderedAt() check first. Copies the pixels once, since
// an Image owns its vector.
const Image& TPicture::sourceImage() const
{
    if (!data_->image) {
        const rasterised::Picture& source = *data_->source;
        Image image;
        image.width = source.width;
        image.height = source.height;
        image.pixels.assign(source.pixels, source.pixels + static_cast<std::size_t>(source.width) * source.height);
        data_->image = std::move(image);
    }
    return *data_->image;
}

const Image& TPicture::image() const
{
    if (!data_ || data_->kind == PictureKind::Drawing) {
        return emptyImage();
    }
    return sourceImage();
}

const Image& TPicture::renderedAt(int width, int height) const
{
    if (!data_ || data_->kind != PictureKind::Drawing || width <= 0 || height <= 0) {
        return emptyImage();
    }
    const rasterised::Picture& source = *data_->source;
    // Drawings are never scaled: one built at 200 x 100 throws for 100 x 50 too.
    if (width != source.width || height != source.height) {
        throw PlatformError("the drawing " + std::string(source.name) + " is built at " +
                            sizeText(source.width, source.height) + " only, not at " + sizeText(width, height));
    }
    return sourceImage();
}

const Sprite& TPicture::naturalSprite() const
{
    if (!data_->natural) {
        const rasterised::Picture& source = *data_->source;
        // Points into the rasterised pixels without copying them, so they must outlive the sprite.
        data_->natural.emplace(source.pixels, source.width, source.height);
    }
    return *data_->natural;
}

const Sprite& TPicture::sprite() const
{
    if (!data_ || data_->kind == PictureKind::Drawing) {
        return emptySprite();
    }
    return naturalSprite();
}

const Sprite& TPicture::spriteAt(int width, int height) const
{
    if (!data_ || width <= 0 || height <= 0) {
        return emptySprite();
    }
    const rasterised::Picture& source = *data_->source;
    if (width == source.width && height == source.height) {
        return naturalSprite();
    }
    const auto key = std::make_pair(width, height);
    auto found = data_->sized.find(key);
    if (found == data_->sized.end()) {
        // The built size has returned already, so a drawing throws here and only icons and bitmaps
        // are stretched.
        if (data_->kind == PictureKind::Drawing) {
            (void)renderedAt(width, height); // throws: no other size was built
        }
        found =
            data_->sized.emplace(key, Sprite(stretchPixels(source.pixels, source.width, source.height, width, height)))
                .first;
    }
    // A map leaves its elements in place as others are added, so sprites handed out earlier stay
    // valid.
    return found->second;
}

} // namespace platform
