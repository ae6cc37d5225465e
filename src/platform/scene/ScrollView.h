#pragma once
// A vertical list that the player scrolls with a drag (or a mouse wheel, a row a notch): the viewport (the object carrying this) shows
// a window of its `content` object, whose children are the list's items stacked downward from the
// content's top. A drag moves the content up or down, clamped so that the list never leaves a gap at
// either end; letting go while moving flings it on, slowing to a stop.
//
// For each item, the child named `itemView` (or the item itself when `itemView` is empty) is shown
// while the item is in sight and hidden otherwise; keeping the items themselves shown lets their
// components run even while they are scrolled out of sight. A viewport that carries a ClipRect cuts
// the items to its rect, so an item is in sight while any part of it is inside: rows slide in and out
// at the edges, and only their visible parts take a touch. Without one, only the items that lie
// wholly inside are shown.
//
// The viewport needs a raycast-target graphic of its own so that a drag between items scrolls too.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace sky {

class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    Ref<Object> content;  // a child of the viewport; its items are its children
    std::string itemView;
    float itemHeight = 100;  // each item's slot in the list, gaps included
    float topPadding = 0;    // space above the first item
    // Fling: the speed a release leaves the list with decays to 1/e of itself over this many seconds.
    float flingTimeConstant = 0.5f;

    // How far the content is scrolled: 0 shows the first item at the top.
    float offset() const { return offset_; }
    float maxOffset() const;
    void ScrollTo(float offset);
    // Scrolls just far enough for item `index` (0-based) to lie wholly inside the viewport.
    void ScrollToItem(int index);
    // Lays the items out and shows those inside; call after adding or removing items.
    void Refresh();
    float velocity() const { return velocity_; }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    // A notch up shows one row further up the list; a fling under way stops.
    void OnScroll(const PointerEvent& e, float notches) override;

protected:
    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override;

private:
    float ToLocalDy(float worldDy) const;
    std::size_t ItemCount() const;

    float offset_ = 0;
    float velocity_ = 0;  // content units per second, positive scrolls further down the list
    bool dragging_ = false;
    float dragSpeed_ = 0;  // smoothed speed of the finger during the drag
    float pendingDy_ = 0;  // finger movement since the last frame
};

}  // namespace sky
