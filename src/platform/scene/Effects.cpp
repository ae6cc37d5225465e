#include "platform/scene/Effects.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sky {

void TrailRenderer::Update() {
    // Nobody will see it: no points, and none left from before to come back stale.
    if (!scene().drawn()) {
        points_.clear();
        return;
    }
    const double now = scene().time();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    if (!emitting) return;
    const Vec2 p = object().WorldPosition();
    if (points_.empty() || Distance(points_.back().position, p) > 1.0f) points_.push_back({p, now});
}

void TrailRenderer::Points::push_back(const Point& p) {
    if (count_ == slots_.size()) {
        // Full: twice the room, the points laid out again from the oldest.
        std::vector<Point> grown(slots_.empty() ? 32 : slots_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) grown[i] = (*this)[i];
        slots_ = std::move(grown);
        first_ = 0;
    }
    slots_[(first_ + count_) & (slots_.size() - 1)] = p;
    ++count_;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += static_cast<float>(scene().deltaTime());
    if (elapsed_ >= duration) {
        if (loop)
            elapsed_ = 0;
        else
            playing_ = false;
    }
}

}  // namespace sky
