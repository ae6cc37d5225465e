/*
 * Enters colliders into the scene's TriggerSystem while they are in play and gives their shapes in
 * canvas units, computed afresh from the object's transform at each call.
 */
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
    // Absolute values, because mirroring makes a scale negative: radius 50 at scale (-2, 1) gives
    // 100.
    return WorldCircle{object().LocalToWorld(offset), radius * std::max(std::fabs(s.x), std::fabs(s.y))};
}

}  // namespace sky
