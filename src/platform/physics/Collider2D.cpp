#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/physics/TriggerSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sky {

namespace {
std::uint64_t NextCreationIndex() {
    // Atomic, so colliders built on different threads still get distinct numbers.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Collider2D::Collider2D() : creationIndex_(NextCreationIndex()) {}

Collider2D::~Collider2D() {
    // Freed without leaving play (the scene closing): only the system's list forgets it.
    if (triggers_) triggers_->Forget(*this);
}

void Collider2D::OnEnable() {
    if (auto* triggers = scene().Service<TriggerSystem>()) triggers->Join(*this);
}

void Collider2D::OnDisable() {
    if (triggers_) triggers_->Leave(*this);
}

WorldShape BoxCollider2D::Shape() const {
    const Affine m = object().WorldMatrix();
    const Vec2 h = size * 0.5f;
    // The corners go round in order; the overlap tests take neighbours as edges.
    return WorldQuad{{m.Apply(offset + Vec2{-h.x, -h.y}), m.Apply(offset + Vec2{h.x, -h.y}),
                      m.Apply(offset + Vec2{h.x, h.y}), m.Apply(offset + Vec2{-h.x, h.y})}};
}

WorldShape CircleCollider2D::Shape() const {
    const Vec2 s = object().WorldScale();
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    // A circle on its object's centre needs only where that centre is (its parent's matrix), not the
    // object's own turn: a flyer's matrix is not worked out again here for nothing else to read.
    if (offset == Vec2{0, 0}) return WorldCircle{object().WorldPosition(), r};
    return WorldCircle{object().LocalToWorld(offset), r};
}

}  // namespace sky
