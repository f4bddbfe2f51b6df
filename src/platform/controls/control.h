#pragma once
// Scene objects and the bookkeeping of what needs repainting.
//   - Setting a position, visibility, caption or progress to the value it has does nothing.
//   - Otherwise the change marks the object's old and new areas; the window repaints them when
//     the event loop next finds no input waiting (the gauge is the one that repaints at once).

#include "platform/base/geometry.h"
#include "platform/paint/framebuffer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// The client area's pending repaints.
class Scene {
public:
    Scene(int width, int height) : client_{0, 0, width, height} {}

    [[nodiscard]] TRect clientRect() const { return client_; }
    void invalidate(TRect rect);
    void invalidateAll() { invalidate(client_); }
    [[nodiscard]] bool needsRepaint() const { return !dirty_.empty(); }
    [[nodiscard]] const std::vector<TRect>& dirtyRects() const { return dirty_; }
    std::vector<TRect> takeDirtyRects();
    // The same into `taken`, whose room the pending list keeps for the next changes: the loop
    // takes the list at every repaint.
    void takeDirtyRects(std::vector<TRect>& taken);

    // Repaints `rect` now, bypassing the pending list (the event loop installs this).
    void setImmediateRepaint(std::function<void(TRect)> repaint) { immediateRepaint_ = std::move(repaint); }
    void repaintNow(TRect rect);

    // Counts the changes of any object's columns (its left edge or width): what the window's
    // index of objects by columns follows.
    [[nodiscard]] std::uint64_t columnsVersion() const { return columnsVersion_; }
    void columnsChanged() { ++columnsVersion_; }

private:
    TRect client_;
    std::uint64_t columnsVersion_ = 0;
    std::vector<TRect> dirty_;
    std::function<void(TRect)> immediateRepaint_;
};

class TControl {
public:
    // A control joins its parent's children and leaves them when destroyed; a parent destroyed
    // first lets its children go.
    TControl(Scene& scene, TControl* parent, TRect bounds);
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    [[nodiscard]] int Left() const { return bounds_.Left; }
    [[nodiscard]] int Top() const { return bounds_.Top; }
    [[nodiscard]] int Width() const { return bounds_.Width; }
    [[nodiscard]] int Height() const { return bounds_.Height; }
    [[nodiscard]] bool Visible() const { return visible_; }
    void SetLeft(int left) { setBounds({left, bounds_.Top, bounds_.Width, bounds_.Height}); }
    void SetTop(int top) { setBounds({bounds_.Left, top, bounds_.Width, bounds_.Height}); }
    void SetVisible(bool visible);

    // The object's rectangle in client coordinates (children sit in their parent's coordinates).
    [[nodiscard]] TRect clientBounds() const;
    // What of it can show: clipped by its parents and the client area; empty when hidden.
    [[nodiscard]] TRect shownRect() const
    {
        if (!visible_) {
            return {};
        }
        return parent_ == nullptr ? bounds_.intersected(scene_.clientRect()) : shownRectInParent();
    }
    [[nodiscard]] TControl* parent() const { return parent_; }
    [[nodiscard]] const std::vector<TControl*>& children() const { return children_; }

    // Paints the object (clipped to its own rectangle), then its children in order.
    void paintWithChildren(const Canvas& canvas) const;

    // Input, as the window that owns the control sets it up. A control that can focus is visited
    // by the arrow keys, in the window's paint order; Tab goes to the next one that is also a tab
    // stop. A click goes to the topmost control under the mouse that takes clicks.
    bool CanFocus = false;
    bool TabStop = false;
    std::function<void()> OnClick;

    [[nodiscard]] virtual bool takesClicks() const { return static_cast<bool>(OnClick); }
    // A press and release on the control: runs OnClick (a check box toggles first).
    virtual void Click();
    // A character typed while the control holds the focus, after the window's key preview.
    virtual void KeyPress(std::uint8_t key) { (void)key; }
    // The space bar pressed (not its auto-repeat) and released while the control holds the focus;
    // a button-like control acts on the release.
    virtual void SpaceDown() {}
    virtual void SpaceUp() {}
    // The window moves the focus; the control only shows it, and only while the window is active.
    [[nodiscard]] bool Focused() const { return focused_; }
    [[nodiscard]] bool showsFocus() const { return focused_ && windowActive_; }
    void setFocused(bool focused);
    void setWindowActive(bool active);

    // The part of its shown rectangle it paints with opaque pixels: the window skips the
    // background there.
    [[nodiscard]] virtual TRect opaqueArea() const { return {}; }
    // The part of its shown rectangle it can paint at all (a picture may be smaller than its
    // object, or transparent round its edges): what a change to it repaints.
    [[nodiscard]] virtual TRect paintedArea() const { return shownRect(); }
    // Its look already drawn over a plain background of `rgb`, with its top-left corner in client
    // coordinates, for when nothing else shows in the area: none for most objects.
    struct Flattened {
        const Sprite* sprite = nullptr;
        int left = 0;
        int top = 0;
    };
    [[nodiscard]] virtual Flattened flattenedOver(std::uint32_t /*rgb*/) const { return {}; }

    // shownRect(), paintedArea() and opaqueArea() together, worked out again only after a change
    // that can move them: the compositor asks every object for them in every area it repaints.
    struct Boxes {
        TRect shown;
        TRect painted;
        TRect opaque;
    };
    [[nodiscard]] const Boxes& boxes() const
    {
        if (boxesStale_) {
            refreshBoxes();
        }
        return boxes_;
    }

protected:
    // What boxes() keeps; a kind may work the three out together, more cheaply than one by one.
    [[nodiscard]] virtual Boxes workOutBoxes() const { return {shownRect(), paintedArea(), opaqueArea()}; }
    virtual void paint(const Canvas& canvas) const = 0;
    virtual void focusChanged() {} // the focus or the window's activation changed
    void setBounds(TRect bounds);
    void invalidate() const;
    // The boxes of the object and its children may have changed: its position, size, visibility
    // or picture did. A kind whose painted or opaque part changes otherwise must say so too.
    void boxesChanged();
    [[nodiscard]] Scene& scene() const { return scene_; }

private:
    [[nodiscard]] TRect shownRectInParent() const;
    void refreshBoxes() const;

    Scene& scene_;
    TControl* parent_;
    std::vector<TControl*> children_;
    TRect bounds_;
    bool visible_ = true;
    bool focused_ = false;
    bool windowActive_ = false;
    mutable Boxes boxes_;
    mutable bool boxesStale_ = true;
};

} // namespace platform
