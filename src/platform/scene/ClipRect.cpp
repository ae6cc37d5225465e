/*
 * Computes upright world boxes from object rects and tests points against the clips met on the way
 * up the parent chain.
 */
#include "platform/scene/ClipRect.h"

#include <algorithm>

#include "platform/scene/Object.h"

namespace sky {

WorldBox WorldBoxOf(const Object& object) {
    const Vec2 half = object.Size() * 0.5f;
    WorldBox box;
    bool first = true;
    for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
        const Vec2 p = object.LocalToWorld(corner);
        // The first corner seeds both ends; merging it with the default zero box would stretch the
        // result to the world origin.
        box.min = first ? p : Vec2{std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = first ? p : Vec2{std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
        first = false;
    }
    return box;
}

WorldBox ClipRect::Box() const { return WorldBoxOf(object()); }

bool InsideClips(const Object& object, Vec2 world) {
    // The walk starts at the object itself, and one failing clip settles the answer.
    for (const Object* o = &object; o != nullptr; o = o->parent())
        if (const ClipRect* clip = o->GetComponent<ClipRect>(); clip != nullptr && clip->enabled() && !clip->Box().Contains(world))
            return false;
    return true;
}

}  // namespace sky
