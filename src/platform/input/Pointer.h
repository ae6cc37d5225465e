#pragma once
// The pointer as the game sees it: its raw state this frame, the drag threshold, and the conversions
// between canvas points and objects.
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

namespace sky {

// Touch and the left mouse button are the primary pointer. The window reports the other mouse
// buttons under their own ids so that the game can ignore them (they never click).
inline constexpr int kPrimaryPointer = 0;
inline constexpr int kSecondaryPointer = 1;  // right button
inline constexpr int kMiddlePointer = 2;

// A press turns into a drag once the pointer has moved more than this far from where it went down,
// so a shaky tap on a button still clicks.
inline constexpr float kDragThreshold = 10.0f;

// The primary pointer. wentDown / wentUp hold only for the frame in which the press or release was
// dispatched; position is the last one reported.
struct PointerState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    Vec2 position;
};

// Where to put the pointer to touch an object: the centre of its rect, in canvas units.
inline Vec2 ScreenPointOf(const Object& object) { return object.WorldPosition(); }

// A canvas point in the object's own rect space (origin at the rect's centre), e.g. to make a dragged
// child follow the finger through its anchored position.
inline Vec2 ScreenToLocal(const Object& object, Vec2 canvasPos) { return object.WorldToLocal(canvasPos); }

}  // namespace sky
