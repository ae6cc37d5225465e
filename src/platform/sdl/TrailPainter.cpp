#include "platform/sdl/TrailPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"

namespace sky::sdl {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

bool TrailPainter::Gather(const TrailRenderer& trail, double now) {
    // The trail's newest end is where its object is now, so that it stays attached to what leaves it
    // whichever runs first in a frame, the trail's sampling or the move.
    points_.assign(trail.points().begin(), trail.points().end());
    if (const Vec2 head = trail.object().WorldPosition();
        trail.emitting && !points_.empty() && Distance(points_.back().position, head) > 0.5f)
        points_.push_back({head, now});
    return points_.size() >= 2 && trail.time > 0;
}

void TrailPainter::LayStrip(const TrailRenderer& trail, double now, const CanvasView& view) {
    vertices_.clear();
    indices_.clear();
    const auto& points = points_;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 prev = points[i == 0 ? 0 : i - 1].position;
        const Vec2 next = points[i + 1 == n ? i : i + 1].position;
        Vec2 dir = next - prev;
        const float len = dir.Length();
        dir = len > 1e-4f ? dir / len : Vec2{1, 0};
        // The newest point is the trail's start: full width and colour, tapering and fading with age.
        const float age = std::clamp(static_cast<float>((now - points[i].born) / trail.time), 0.0f, 1.0f);
        const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * age;
        const SDL_Color col = ToSdl(Color::Lerp(trail.startColor, trail.endColor, age));
        const Vec2 normal{-dir.y * width * 0.5f, dir.x * width * 0.5f};
        const Vec2 l = view.ToPixels(points[i].position + normal), r = view.ToPixels(points[i].position - normal);
        vertices_.push_back({{l.x, l.y}, col, {0, 0}});
        vertices_.push_back({{r.x, r.y}, col, {0, 0}});
        if (i + 1 < n) {
            const int k = static_cast<int>(2 * i);
            indices_.insert(indices_.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
}

}  // namespace sky::sdl
