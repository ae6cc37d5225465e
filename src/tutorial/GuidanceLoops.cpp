/*
 * Builds the endless ring and finger sequences and works out where the finger picture has to
 * stand. Both loops end with zero-length steps that undo the fade, so each pass begins visible.
 */
#include "tutorial/GuidanceLoops.h"

#include "platform/tween/TweenSystem.h"

namespace guidance {

namespace {

constexpr double kGrowSeconds = 0.5;
constexpr double kFadeSeconds = 0.5;
constexpr double kRingRest = 0.5;
constexpr double kSlideSeconds = 1;

}  // namespace

void Opaque(sky::Image& finger, sky::Image& ring) {
    finger.color = sky::Color::White();
    ring.color = sky::Color::White();
}

sky::Vec2 FingerSpot(const sky::Image& finger, sky::Vec2 world) {
    sky::Vec2 at = world + kFingertip;
    // With a finger 100 high on a canvas 1000 high, a target at y -450 first gives -492; its lower
    // edge, -542, lies below -500, so the finger is raised to -450.
    const float half = finger.object().sizeDelta.y * 0.5f;
    const float bottom = -sky::kCanvasHeight * 0.5f;
    if (at.y - half < bottom) at.y = bottom + half;
    return at;
}

void PointFingerAt(sky::Image& finger, sky::Vec2 world) { finger.object().SetWorldPosition(FingerSpot(finger, world)); }

sky::Sequence RingLoop(sky::Image& ring, sky::Vec2 scale, float grow) {
    auto& tweens = sky::Tweens(ring.object().scene());
    sky::Object& o = ring.object();
    sky::Sequence loop = tweens.NewSequence();
    loop.Append(tweens.Scale(o, scale, 0))
        .Append(tweens.Scale(o, scale * grow, kGrowSeconds))
        .Append(tweens.Fade(ring, 0, kFadeSeconds))
        .AppendInterval(kRingRest)
        .Append(tweens.Fade(ring, 1, 0));
    loop.SetLoops(sky::kLoopForever, sky::LoopType::Restart);
    return loop;
}

sky::Sequence FingerLoop(sky::Image& finger, sky::Vec2 from, sky::Vec2 to) {
    auto& tweens = sky::Tweens(finger.object().scene());
    sky::Object& o = finger.object();
    sky::Sequence loop = tweens.NewSequence();
    // The slide begins wherever the finger stands, so callers place it at `from` first. Both ends
    // are computed once, here; objects that move later are not followed.
    loop.Append(tweens.Move(o, FingerSpot(finger, to), kSlideSeconds))
        .Append(tweens.Fade(finger, 0, kFadeSeconds))
        .Append(tweens.Move(o, FingerSpot(finger, from), 0))
        .Append(tweens.Fade(finger, 1, 0));
    loop.SetLoops(sky::kLoopForever, sky::LoopType::Restart);
    return loop;
}

}  // namespace guidance
