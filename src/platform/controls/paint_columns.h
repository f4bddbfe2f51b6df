#pragma once
// Which of a window's objects can paint in each band of columns of its client area, so that a
// repaint looks only at the objects beside its area. Bands go by an object's columns alone: the
// cars run down their lanes without leaving their bands, and the index is made again only when
// an object moves or grows sideways (Scene::columnsChanged) or joins the paint order.

#include "platform/base/geometry.h"
#include "platform/controls/control.h"

#include <cstdint>
#include <vector>

namespace platform {

class PaintColumns {
public:
    // Calls `visit(control)` for every object of `order` whose columns meet those of `area`, in
    // paint order. Objects elsewhere cannot paint in the area; those visited still may not.
    template <typename Visit>
    void forEachBeside(const Scene& scene, const std::vector<TControl*>& order, TRect area, Visit&& visit)
    {
        refresh(scene, order);
        const int first = std::max(area.Left, 0) / kBandWidth;
        const int last = (std::min(area.Right(), clientWidth_) - 1) / kBandWidth;
        if (area.empty() || last < first) {
            return;
        }
        for (std::size_t word = 0; word < words_; ++word) {
            std::uint64_t bits = 0;
            for (int band = first; band <= last; ++band) {
                bits |= masks_[static_cast<std::size_t>(band) * words_ + word];
            }
            while (bits != 0) {
                const int bit = __builtin_ctzll(bits);
                bits &= bits - 1;
                visit(order[word * 64 + static_cast<std::size_t>(bit)]);
            }
        }
    }

private:
    static constexpr int kBandWidth = 32;
    void refresh(const Scene& scene, const std::vector<TControl*>& order);

    std::uint64_t version_ = 0;
    std::size_t count_ = 0;
    bool built_ = false;
    int clientWidth_ = 0;
    std::size_t words_ = 0;
    std::vector<std::uint64_t> masks_; // band b's bits: masks_[b * words_, (b + 1) * words_)
};

} // namespace platform
