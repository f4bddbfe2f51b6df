/*
 * Builds a bit table with one row of 64-bit words per band of columns and one bit per object,
 * numbered by its place in the paint order, so reading a row from the lowest bit up keeps that
 * order.
 */
#include "platform/controls/paint_columns.h"

namespace platform {

void PaintColumns::refresh(const Scene& scene, const std::vector<TControl*>& order)
{
    if (built_ && version_ == scene.columnsVersion() && count_ == order.size()) {
        return;
    }
    clientWidth_ = scene.clientRect().Width;
    const int bands = (clientWidth_ + kBandWidth - 1) / kBandWidth;
    words_ = (order.size() + 63) / 64;
    masks_.assign(static_cast<std::size_t>(std::max(bands, 0)) * words_, 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Its whole rectangle's columns: what it paints lies inside them, however it moves down.
        const TRect bounds = order[i]->clientBounds();
        const int left = std::max(bounds.Left, 0);
        const int right = std::min(bounds.Right(), clientWidth_);
        if (right <= left) {
            continue;
        }
        // `right` is exclusive: an object with left 32 and right 64 falls in band 1 only.
        for (int band = left / kBandWidth; band <= (right - 1) / kBandWidth; ++band) {
            masks_[static_cast<std::size_t>(band) * words_ + i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }
    version_ = scene.columnsVersion();
    count_ = order.size();
    built_ = true;
}

} // namespace platform
