#pragma once
// Cuts its object and everything below it to the object's rect: what lies outside is neither drawn
// nor touched (a scrolling list shows its rows sliding in and out at the edges of its viewport, and
// a tap on the hidden part of a row reaches whatever is drawn there instead). Clips nest: an inner
// one cuts what the outer ones leave. A turned object clips to the upright box around its rect.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace sky {

class Object;

// An upright box in world (canvas) units.
struct WorldBox {
    Vec2 min{0, 0}, max{0, 0};
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class ClipRect : public Component {
public:
    WorldBox Box() const;  // the box it cuts to, in world units
};

// The upright world box around the object's rect.
WorldBox WorldBoxOf(const Object& object);
// Whether the world point survives every enabled clip on the object and its ancestors: whether the
// object can be seen, and touched, there.
bool InsideClips(const Object& object, Vec2 world);

}  // namespace sky
