#include "platform/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sky {

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

constexpr float kDegenerate = 1e-6f;

// The axes on which a parallelogram may separate from something: the normals of its two edge
// directions. A box collapsed to a line still has its normal, plus the line's own direction (its
// collapsed edges have no normal); one collapsed to a point falls back to the canvas axes.
void AddAxes(const WorldQuad& q, Vec2* axes) {
    const Vec2 u = q.corners[1] - q.corners[0];
    const Vec2 v = q.corners[3] - q.corners[0];
    const bool uOk = u.Length() > kDegenerate, vOk = v.Length() > kDegenerate;
    if (uOk && vOk) {
        axes[0] = Perp(u);
        axes[1] = Perp(v);
    } else if (uOk || vOk) {
        const Vec2 along = uOk ? u : v;
        axes[0] = Perp(along);
        axes[1] = along;
    } else {
        axes[0] = {1, 0};
        axes[1] = {0, 1};
    }
}

void Project(const WorldQuad& q, Vec2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (Vec2 p : q.corners) {
        const float d = Dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

bool Inside(const WorldQuad& q, Vec2 p) {
    // A box collapsed to a line or a point has no inside; its edges are all there is.
    if (std::fabs(Cross(q.corners[1] - q.corners[0], q.corners[3] - q.corners[0])) <= kDegenerate) return false;
    // Inside a convex polygon: on the same side of every edge (either winding: mirrored objects
    // turn it over).
    bool anyPositive = false, anyNegative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const float s = Cross(q.corners[(i + 1) % 4] - q.corners[i], p - q.corners[i]);
        anyPositive |= s > 0;
        anyNegative |= s < 0;
    }
    return !(anyPositive && anyNegative);
}

float DistanceSquaredToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 closest = a + ab * t;
    return Dot(p - closest, p - closest);
}

}  // namespace

bool Overlaps(const WorldQuad& a, const WorldQuad& b) {
    Vec2 axes[4];
    AddAxes(a, axes);
    AddAxes(b, axes + 2);
    for (Vec2 axis : axes) {
        float aLo, aHi, bLo, bHi;
        Project(a, axis, aLo, aHi);
        Project(b, axis, bLo, bHi);
        if (aHi < bLo || bHi < aLo) return false;
    }
    return true;
}

bool Overlaps(const WorldQuad& q, const WorldCircle& c) {
    if (Inside(q, c.centre)) return true;
    const float r2 = c.radius * c.radius;
    for (std::size_t i = 0; i < 4; ++i)
        if (DistanceSquaredToSegment(c.centre, q.corners[i], q.corners[(i + 1) % 4]) <= r2) return true;
    return false;
}

bool Overlaps(const WorldCircle& a, const WorldCircle& b) {
    const Vec2 d = a.centre - b.centre;
    const float r = a.radius + b.radius;
    return Dot(d, d) <= r * r;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    return std::visit(
        [](const auto& x, const auto& y) -> bool {
            using X = std::decay_t<decltype(x)>;
            using Y = std::decay_t<decltype(y)>;
            if constexpr (std::is_same_v<X, WorldCircle> && std::is_same_v<Y, WorldQuad>)
                return Overlaps(y, x);
            else
                return Overlaps(x, y);
        },
        a, b);
}

}  // namespace sky
