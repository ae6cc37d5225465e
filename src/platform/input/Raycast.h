#pragma once
// Hit testing: which drawn things lie under a canvas point, topmost first.
//
// A graphic takes part when it is a raycast target, enabled, and its object is active in the
// hierarchy and not being destroyed; its colour (even fully transparent) does not matter. Order:
// the higher canvas sort order first (the nearest enclosing Canvas that overrides sorting, else the
// outermost Canvas; 0 outside any canvas), then the one drawn later (depth-first tree order: later
// siblings and children draw over earlier ones). A graphic is touched only where it is seen: not
// outside the rect of a ClipRect above it.
#include <vector>

#include "platform/scene/Math.h"

namespace sky {

class Object;
class Scene;

int CanvasSortOrder(const Object& object);
std::vector<Object*> RaycastAll(const Scene& scene, Vec2 canvasPos);
Object* Raycast(const Scene& scene, Vec2 canvasPos);  // the topmost hit, null over nothing

}  // namespace sky
