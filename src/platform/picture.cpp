/*
 * Makes pictures from embedded assets: icons and bitmaps are decoded at once, while a drawing
 * keeps its source bytes and is rendered for each size asked for. Renders and sprites are cached
 * by size in the data that copies share, so a repeated request only looks them up.
 */
#include "platform/picture.h"

#include "platform/embedded_assets.h"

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

} // namespace

TPicture TPicture::icon(std::string_view assetName)
{
    auto data = std::make_shared<Data>();
    data->kind = PictureKind::Icon;
    data->image = decodeImage(embeddedAsset(assetName));
    return TPicture(std::move(data));
}

TPicture TPicture::bitmap(std::string_view assetName)
{
    auto data = std::make_shared<Data>();
    data->kind = PictureKind::Bitmap;
    data->image = decodeImage(embeddedAsset(assetName));
    return TPicture(std::move(data));
}

TPicture TPicture::drawing(std::string_view assetName)
{
    auto data = std::make_shared<Data>();
    data->kind = PictureKind::Drawing;
    // A span only views the bytes, so they must outlive the picture and its copies; renderedAt()
    // reads them at each new size.
    data->svg = embeddedAsset(assetName);
    return TPicture(std::move(data));
}

const Image& TPicture::image() const
{
    // For a drawing this image was never filled in and is empty.
    return data_ ? data_->image : emptyImage();
}

const Image& TPicture::renderedAt(int width, int height) const
{
    if (!data_ || data_->kind != PictureKind::Drawing || width <= 0 || height <= 0) {
        return emptyImage();
    }
    const auto key = std::make_pair(width, height);
    auto found = data_->renders.find(key);
    if (found == data_->renders.end()) {
        found = data_->renders.emplace(key, renderDrawing(data_->svg, width, height)).first;
    }
    return found->second;
}

const Sprite& TPicture::sprite() const
{
    if (!data_ || data_->kind == PictureKind::Empty || data_->kind == PictureKind::Drawing) {
        return emptySprite();
    }
    if (!data_->natural) {
        // The image is left in place, as image() and spriteAt() still read it.
        data_->natural.emplace(data_->image);
    }
    return *data_->natural;
}

const Sprite& TPicture::spriteAt(int width, int height) const
{
    if (!data_ || data_->kind == PictureKind::Empty || width <= 0 || height <= 0) {
        return emptySprite();
    }
    const auto key = std::make_pair(width, height);
    auto found = data_->sized.find(key);
    if (found == data_->sized.end()) {
        // For a drawing this copies the cached render, so the move below empties only the local
        // image and renderedAt() keeps its own.
        Image image =
            data_->kind == PictureKind::Drawing ? renderedAt(width, height) : stretchImage(data_->image, width, height);
        found = data_->sized.emplace(key, Sprite(std::move(image))).first;
    }
    return found->second;
}

} // namespace platform
