#pragma once
// Collider shapes in canvas (world) units and the overlap tests between them. Touching counts as
// overlapping.
#include <array>
#include <variant>

#include "platform/scene/Math.h"

namespace sky {

// A box after its object's transform: a parallelogram (a rotated rectangle unless a parent scales
// a rotated child unevenly), corners in order around it.
struct WorldQuad {
    std::array<Vec2, 4> corners;
};

struct WorldCircle {
    Vec2 centre;
    float radius = 0;
};

using WorldShape = std::variant<WorldQuad, WorldCircle>;

bool Overlaps(const WorldQuad& a, const WorldQuad& b);  // separating axes
bool Overlaps(const WorldQuad& q, const WorldCircle& c);
bool Overlaps(const WorldCircle& a, const WorldCircle& b);
bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace sky
