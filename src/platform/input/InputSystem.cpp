/*
 * Turns queued pointer events into handler calls on scene objects. Run empties the queue once a
 * frame through Dispatch. Down raycasts and settles a press's targets; Move and Up then work from
 * that Press record instead of choosing new ones, and Up removes it. Presses, the primary
 * pointer's state and the focused text field last between frames. Handlers may change the scene,
 * so targets are held as Refs and the raycast is repeated after handlers have run.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "platform/input/Raycast.h"
#include "platform/scene/Widgets.h"

namespace sky {

namespace {

// A component whose life token has ended does not count, even while it is still in the object's
// list.
template <typename Handler>
bool Handles(const Object& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<const Handler*>(c.get()) && c->lifeToken()->alive && c->isActiveAndEnabled()) return true;
    return false;
}

bool HandlesDrags(const Object& o) {
    return Handles<BeginDragHandler>(o) || Handles<DragHandler>(o) || Handles<EndDragHandler>(o);
}

// An InputField counts without being a PointerClickHandler, because Up gives it the focus after a
// click.
bool TakesClicks(const Object& o) {
    if (Handles<PointerClickHandler>(o)) return true;
    for (const InputField* f : o.GetComponents<InputField>())
        if (f->interactable && f->isActiveAndEnabled()) return true;
    return false;
}

// The search starts at `from` itself, so the hit object comes before its parents; a null `from`
// gives null.
template <typename Pred>
Object* FirstUpward(Object* from, Pred pred) {
    for (Object* o = from; o; o = o->parent())
        if (pred(*o)) return o;
    return nullptr;
}

// Calls `call` on every active, enabled component of the target implementing Handler. A handler may
// destroy, hide or disable anything: each component is looked at again just before its turn.
template <typename Handler, typename Call>
void Deliver(const Scene& scene, Object* target, std::string_view what, Call call) {
    if (!target) return;
    // Collected before any call, since a handler that adds or removes components would upset a
    // loop over components().
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        if (dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
    for (const auto& ref : receivers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<Handler*>(c);
        scene.Guard(what, [&] { call(*handler); });
    }
}

}  // namespace

InputSystem::InputSystem(Scene& scene) : scene_(scene) { scene_.Provide(*this); }

void InputSystem::PointerDown(Vec2 canvasPos, int pointerId) { queue_.push_back({Kind::Down, canvasPos, pointerId}); }
void InputSystem::PointerMove(Vec2 canvasPos, int pointerId) { queue_.push_back({Kind::Move, canvasPos, pointerId}); }
void InputSystem::PointerUp(Vec2 canvasPos, int pointerId) { queue_.push_back({Kind::Up, canvasPos, pointerId}); }

void InputSystem::Tap(const Object& object) {
    // The point is read now, not at dispatch, and goes through the ordinary raycast: whatever
    // covers the object there gets the tap instead.
    const Vec2 at = ScreenPointOf(object);
    PointerDown(at);
    PointerUp(at);
}

std::vector<Object*> InputSystem::RaycastAll(Vec2 canvasPos) const { return sky::RaycastAll(scene_, canvasPos); }
Object* InputSystem::Raycast(Vec2 canvasPos) const { return sky::Raycast(scene_, canvasPos); }

bool InputSystem::dragging() const {
    for (const Press& p : presses_)
        if (p.pointerId == kPrimaryPointer) return p.dragging;
    return false;
}

InputField* InputSystem::Focused() const {
    InputField* f = focused_.get();
    return f && f->isActiveAndEnabled() && f->interactable ? f : nullptr;
}

void InputSystem::EndEdit() {
    InputField* f = focused_.get();
    // The focus is dropped before the callback runs, so an onEndEdit that calls EndEdit again
    // finds nothing to end.
    focused_.reset();
    if (f) scene_.Guard("InputField.onEndEdit", [&] { f->EndEdit(); });
}

void InputSystem::Submit() {
    // Only a usable field submits, but the edit ends even for one hidden meanwhile. If onSubmit
    // has already ended it, the second EndEdit does nothing.
    if (InputField* f = Focused()) scene_.Guard("InputField.onSubmit", [&] { f->onSubmit.Invoke(f->text()); });
    EndEdit();
}

void InputSystem::Focus(InputField* field) {
    // Clicking the field that already has the focus must not end its edit.
    if (focused_.get() == field) return;
    EndEdit();
    focused_ = field;
}

void InputSystem::Run(double /*dt*/) {
    // Cleared before dispatch, so the flags last until the next Run. A press and release queued
    // together leave both true and held false.
    state_.wentDown = false;
    state_.wentUp = false;
    // Handlers may queue more events; those wait for the next frame.
    const std::vector<Event> events = std::move(queue_);
    // A moved-from vector has no promised content; clearing it makes sure that the handlers' new
    // events start from an empty queue.
    queue_.clear();
    for (const Event& e : events) Dispatch(e);
}

void InputSystem::Dispatch(const Event& e) {
    switch (e.kind) {
        case Kind::Down:
            Down(e.position, e.pointerId);
            break;
        case Kind::Move:
            if (e.pointerId == kPrimaryPointer) state_.position = e.position;
            // Without an open press a move only updates the primary position; no handler hears of
            // it.
            if (Press* p = FindPress(e.pointerId)) Move(*p, e.position);
            break;
        case Kind::Up:
            Up(e.position, e.pointerId);
            break;
    }
}

InputSystem::Press* InputSystem::FindPress(int id) {
    for (Press& p : presses_)
        if (p.pointerId == id) return &p;
    return nullptr;
}

PointerEvent InputSystem::MakeEvent(const Press& press, Vec2 pos, Vec2 delta, Object* hovered) const {
    PointerEvent e;
    e.position = pos;
    e.pressPosition = press.pressPosition;
    e.delta = delta;
    e.pressed = press.hit.get();
    e.hovered = hovered;
    e.pointerId = press.pointerId;
    return e;
}

void InputSystem::Down(Vec2 pos, int id) {
    // A press whose release never came (the window lost it) ends where it was last seen.
    if (const Press* open = FindPress(id)) Up(open->lastPosition, id);

    const bool primary = id == kPrimaryPointer;
    Object* hit = Raycast(pos);
    Press press;
    press.pointerId = id;
    press.pressPosition = press.lastPosition = pos;
    press.hit = hit;
    Object* downTarget = FirstUpward(hit, Handles<PointerDownHandler>);
    // With no OnPointerDown taker, an object that handles only the release is still found here, at
    // press time.
    press.upTarget = downTarget ? downTarget : FirstUpward(hit, Handles<PointerUpHandler>);
    if (primary) press.clickTarget = FirstUpward(hit, TakesClicks);
    press.dragTarget = FirstUpward(hit, HandlesDrags);
    // Stored before OnPointerDown is delivered, so the press is open even if its handler throws or
    // destroys the target.
    presses_.push_back(press);

    if (primary) {
        state_.held = true;
        state_.wentDown = true;
        state_.position = pos;
        InputField* field = Focused();
        // Compared with the click target rather than the raw hit, so pressing a child of the
        // focused field keeps the edit going.
        if (field && press.clickTarget.get() != &field->object()) EndEdit();
    }
    const PointerEvent e = MakeEvent(press, pos, {}, hit);
    Deliver<PointerDownHandler>(scene_, downTarget, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void InputSystem::Move(Press& press, Vec2 pos) {
    const Vec2 delta = pos - press.lastPosition;
    // Updated even below the threshold, so each delta covers one move only, and a lost release can
    // end at the latest position.
    press.lastPosition = pos;
    Object* dragTarget = press.dragTarget.get();
    if (!press.dragging) {
        // Exactly the threshold is not yet a drag: pressed at (0, 100), a move to (0, 110) returns
        // here, one to (0, 111) begins the drag.
        if (!dragTarget || Distance(pos, press.pressPosition) <= kDragThreshold) return;
        press.dragging = true;
        const PointerEvent begin = MakeEvent(press, pos, delta, Raycast(pos));
        Deliver<BeginDragHandler>(scene_, dragTarget, "OnBeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
    // The move that begins a drag also sends OnDrag, with the same delta. The target is read from
    // its Ref again because OnBeginDrag may have destroyed it.
    const PointerEvent e = MakeEvent(press, pos, delta, Raycast(pos));
    Deliver<DragHandler>(scene_, press.dragTarget.get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(e); });
}

void InputSystem::Up(Vec2 pos, int id) {
    const bool primary = id == kPrimaryPointer;
    if (primary) {
        state_.position = pos;
        // A release without a press does not raise wentUp.
        if (state_.held) state_.wentUp = true;
        state_.held = false;
    }
    // Objects are freed only at the end of the frame, so raw pointers taken here stay valid through
    // this dispatch; across frames only the Refs are trusted.
    Press* open = FindPress(id);
    if (!open) return;
    if (pos != open->lastPosition) Move(*open, pos);  // the release may come from a new place
    // Copied and removed before any release handler runs, so dragging() is already false inside
    // OnPointerUp and OnEndDrag. The pointer difference is the entry's index.
    const Press press = *open;
    presses_.erase(presses_.begin() + (open - presses_.data()));

    Object* hovered = Raycast(pos);
    const PointerEvent e = MakeEvent(press, pos, {}, hovered);
    Deliver<PointerUpHandler>(scene_, press.upTarget.get(), "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(e); });

    // A drag is never a click, even one that comes back to where it began.
    Object* clickTarget = press.clickTarget.get();
    // Raycast again, as OnPointerUp may have hidden or moved the target; `hovered` dates from
    // before it.
    if (clickTarget && !press.dragging && FirstUpward(Raycast(pos), TakesClicks) == clickTarget) {
        Deliver<PointerClickHandler>(scene_, clickTarget, "OnPointerClick", [&](PointerClickHandler& h) { h.OnPointerClick(e); });
        // Looked up after the click handlers, which may have disabled the field. Only the first
        // usable one gets the focus.
        for (InputField* f : clickTarget->GetComponents<InputField>())
            if (f->interactable && f->isActiveAndEnabled()) {
                Focus(f);
                break;
            }
    }
    if (press.dragging) {
        const PointerEvent end = MakeEvent(press, pos, {}, Raycast(pos));
        Deliver<EndDragHandler>(scene_, press.dragTarget.get(), "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(end); });
    }
}

}  // namespace sky
