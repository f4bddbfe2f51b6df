#include "platform/controls/compositor.h"

#include "platform/base/short_list.h"

#include <algorithm>

namespace platform {
namespace {

using Rects = ShortList<TRect, 32>;

// Fills the parts of `area` that no rectangle of `covered` (each inside `area`) covers, band by
// band between the rectangles' top and bottom edges.
void fillUncovered(const Canvas& canvas, TRect area, Rects& covered, std::uint32_t rgb)
{
    if (covered.empty()) {
        canvas.fillRect(area, rgb);
        return;
    }
    ShortList<int, 66> edges;
    edges.push_back(area.Top);
    edges.push_back(area.Bottom());
    for (const TRect& rect : covered) {
        edges.push_back(rect.Top);
        edges.push_back(rect.Bottom());
    }
    std::sort(edges.begin(), edges.end());
    const int* const lastEdge = std::unique(edges.begin(), edges.end());
    std::sort(covered.begin(), covered.end(), [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
    for (const int* edge = edges.begin(); edge + 1 < lastEdge; ++edge) {
        const int top = edge[0];
        const int height = edge[1] - top;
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

// Fills the parts of `area` outside `inner` (inside `area`, or empty): the bands above and
// below it, and either side of it.
void fillAround(const Canvas& canvas, TRect area, TRect inner, std::uint32_t rgb)
{
    if (inner.empty()) {
        canvas.fillRect(area, rgb);
        return;
    }
    const auto fill = [&](TRect part) {
        if (!part.empty()) {
            canvas.fillRect(part, rgb);
        }
    };
    fill({area.Left, area.Top, area.Width, inner.Top - area.Top});
    fill({area.Left, inner.Bottom(), area.Width, area.Bottom() - inner.Bottom()});
    fill({area.Left, inner.Top, inner.Left - area.Left, inner.Height});
    fill({inner.Right(), inner.Top, area.Right() - inner.Right(), inner.Height});
}

} // namespace

void compose(const TCustomForm& form, Framebuffer& target, TRect area)
{
    const Canvas canvas(target, area);
    const TRect clip = canvas.clip();
    if (clip.empty()) {
        return;
    }
    // Only the objects that can paint in the area paint; where one paints opaque pixels the
    // background would be painted over anyway.
    ShortList<const TControl*, 32> meeting;
    Rects covered;
    form.forEachNear(clip, [&](const TControl* control) {
        const TControl::Boxes& boxes = control->boxes();
        if (!boxes.painted.meets(clip)) { // inside the shown box
            return;
        }
        meeting.push_back(control);
        const TRect opaque = boxes.opaque.intersected(clip);
        if (!opaque.empty()) {
            covered.push_back(opaque);
        }
    });
    // One picture alone on the background (a car on the road): its pixels already blended onto
    // the background colour, copied row by row.
    if (meeting.size() == 1 && meeting[0]->children().empty()) {
        const TControl::Flattened flat = meeting[0]->flattenedOver(form.Color());
        if (flat.sprite != nullptr) {
            const TRect at = TRect{flat.left, flat.top, flat.sprite->width(), flat.sprite->height()}
                                 .intersected(meeting[0]->boxes().shown)
                                 .intersected(clip);
            fillAround(canvas, clip, at, form.Color());
            canvas.clippedTo(at).drawSprite(*flat.sprite, flat.left, flat.top);
            return;
        }
    }
    fillUncovered(canvas, clip, covered, form.Color());
    for (const TControl* control : meeting) {
        control->paintWithChildren(canvas);
    }
}

} // namespace platform
