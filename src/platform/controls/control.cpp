/*
 * Keeps the list of client-area rectangles waiting to be repainted, and the tree of objects that
 * feeds it. A change of position or visibility marks the object's painted area, stores the new
 * value, makes the cached boxes of the object and its descendants stale, then marks the area
 * again, so both the old and the new place are repainted. Painting walks down the tree, narrowing
 * the clip at each object.
 */
#include "platform/controls/control.h"

namespace platform {

void Scene::invalidate(TRect rect)
{
    rect = rect.intersected(client_);
    if (rect.empty()) {
        return;
    }
    // Keep the list short: a rectangle that overlaps a pending one joins it.
    for (TRect& pending : dirty_) {
        if (!rect.intersected(pending).empty()) {
            pending = pending.united(rect);
            return;
        }
    }
    dirty_.push_back(rect);
}

std::vector<TRect> Scene::takeDirtyRects()
{
    std::vector<TRect> taken;
    taken.swap(dirty_);
    return taken;
}

void Scene::takeDirtyRects(std::vector<TRect>& taken)
{
    // Emptied before the swap, or the caller's old rectangles would become pending again.
    taken.clear();
    taken.swap(dirty_);
}

void Scene::repaintNow(TRect rect)
{
    rect = rect.intersected(client_);
    if (rect.empty()) {
        return;
    }
    if (immediateRepaint_) {
        immediateRepaint_(rect);
    } else {
        invalidate(rect);
    }
}

TControl::TControl(Scene& scene, TControl* parent, TRect bounds) : scene_(scene), parent_(parent), bounds_(bounds)
{
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
}

TControl::~TControl()
{
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    for (TControl* child : children_) {
        child->parent_ = nullptr;
        child->boxesChanged(); // no longer clipped by this one
    }
    scene_.columnsChanged();
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_) {
        return;
    }
    // Hiding marks the area here, while the object still counts as visible; showing marks it in
    // the second call, once the boxes are worked out as visible.
    invalidate();
    visible_ = visible;
    boxesChanged();
    invalidate();
}

void TControl::Click()
{
    if (OnClick) {
        OnClick();
    }
}

void TControl::setFocused(bool focused)
{
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    focusChanged();
}

void TControl::setWindowActive(bool active)
{
    if (active == windowActive_) {
        return;
    }
    windowActive_ = active;
    focusChanged();
}

TRect TControl::clientBounds() const
{
    if (parent_ == nullptr) {
        return bounds_;
    }
    // Adds up the offsets of all ancestors: a child at left 10 in a parent at left 100 has client
    // left 110.
    const TRect origin = parent_->clientBounds();
    return bounds_.offset(origin.Left, origin.Top);
}

TRect TControl::shownRectInParent() const
{
    // Needs a parent; a hidden parent's empty shownRect() hides the child too.
    return clientBounds().intersected(scene_.clientRect()).intersected(parent_->shownRect());
}

void TControl::paintWithChildren(const Canvas& canvas) const
{
    const TRect shown = boxes().shown;
    if (shown.empty()) {
        return;
    }
    const Canvas own = canvas.clippedTo(shown);
    if (own.clip().empty()) {
        return;
    }
    // A child whose opaque pixels cover all of the clip (the score label, repainted alone) paints
    // over this object and the children before it: they need not paint.
    std::size_t firstChild = 0;
    bool covered = false;
    // Searched from the last child, the topmost: if the fourth of five covers the clip, only the
    // fourth and fifth paint.
    for (std::size_t i = children_.size(); i-- > 0;) {
        if (children_[i]->boxes().opaque.contains(own.clip())) {
            firstChild = i;
            covered = true;
            break;
        }
    }
    if (!covered) {
        paint(own);
    }
    for (std::size_t i = firstChild; i < children_.size(); ++i) {
        children_[i]->paintWithChildren(own);
    }
}

void TControl::setBounds(TRect bounds)
{
    if (bounds == bounds_) {
        return;
    }
    invalidate();
    if (bounds.Left != bounds_.Left || bounds.Width != bounds_.Width) {
        scene_.columnsChanged();
    }
    bounds_ = bounds;
    boxesChanged();
    invalidate();
}

void TControl::refreshBoxes() const
{
    boxes_ = workOutBoxes();
    boxesStale_ = false;
}

void TControl::boxesChanged()
{
    boxesStale_ = true;
    // Goes down even if this object was already stale: a child's boxes come from the parent's
    // shownRect(), not its cached boxes, so a child can be fresh under a stale parent.
    for (TControl* child : children_) {
        child->boxesChanged();
    }
}

void TControl::invalidate() const
{
    // Only where it can paint: a car's transparent margin changes nothing beneath it.
    const TRect painted = boxes().painted;
    if (!painted.empty()) {
        scene_.invalidate(painted);
    }
}

} // namespace platform
