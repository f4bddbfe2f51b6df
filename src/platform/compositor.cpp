#include "platform/compositor.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Fills the parts of `area` that no rectangle of `covered` (each inside `area`) covers, band by
// band between the rectangles' top and bottom edges.
void fillUncovered(const Canvas& canvas, TRect area, std::vector<TRect>& covered, std::uint32_t rgb)
{
    if (covered.empty()) {
        canvas.fillRect(area, rgb);
        return;
    }
    std::vector<int> edges{area.Top, area.Bottom()};
    for (const TRect& rect : covered) {
        edges.push_back(rect.Top);
        edges.push_back(rect.Bottom());
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::sort(covered.begin(), covered.end(), [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band];
        const int height = edges[band + 1] - top;
        int x = area.Left;
        for (const TRect& rect : covered) {
            if (rect.Top > top || rect.Bottom() <= top) {
                continue;
            }
            if (rect.Left > x) {
                canvas.fillRect({x, top, rect.Left - x, height}, rgb);
            }
            x = std::max(x, rect.Right());
        }
        if (x < area.Right()) {
            canvas.fillRect({x, top, area.Right() - x, height}, rgb);
        }
    }
}

} // namespace

void compose(const TCustomForm& form, Framebuffer& target, TRect area)
{
    const Canvas canvas(target, area);
    const TRect clip = canvas.clip();
    if (clip.empty()) {
        return;
    }
    // Only the objects that meet the area paint; where one paints opaque pixels the background
    // would be painted over anyway.
    std::vector<const TControl*> meeting;
    std::vector<TRect> covered;
    for (const TControl* control : form.paintOrder()) {
        if (control->shownRect().intersected(clip).empty()) {
            continue;
        }
        meeting.push_back(control);
        const TRect opaque = control->opaqueArea().intersected(clip);
        if (!opaque.empty()) {
            covered.push_back(opaque);
        }
    }
    fillUncovered(canvas, clip, covered, form.Color());
    for (const TControl* control : meeting) {
        control->paintWithChildren(canvas);
    }
}

} // namespace platform
