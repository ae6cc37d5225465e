#pragma once
// The small interfaces through which components receive pointer events and trigger contacts.
// A component implements the ones it handles; the input and trigger systems find them.
#include "platform/scene/Math.h"

namespace sky {

class Object;
class Collider2D;

struct PointerEvent {
    Vec2 position;        // canvas units
    Vec2 pressPosition;   // where the press began
    Vec2 delta;           // movement since the previous event
    Object* pressed = nullptr;  // the object the press hit (the raycast target)
    Object* hovered = nullptr;  // the object under the pointer now (at begin and end of a drag too)
    int pointerId = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};

// A mouse wheel turned over the object: `notches` up (positive) or down (negative), fractions from
// smooth wheels and touchpads.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& e, float notches) = 0;
};

class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
};

// The app goes to the background (paused) or returns. Sent to every active, enabled component that
// implements it, in creation order; the platform also reports a return right after start-up.
class AppPauseHandler {
public:
    virtual ~AppPauseHandler() = default;
    virtual void OnAppPause(bool paused) = 0;
};

}  // namespace sky
