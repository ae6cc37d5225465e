#pragma once
// The two animations every tutorial pointer plays, on the overlay's steps and in the idle hint: a ring
// that pulses on the thing to use, and a finger that slides from it to where it should go.
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Tween.h"

namespace guidance {

// The finger picture points with its tip at its top centre: it stands this far from the point it
// touches.
inline constexpr sky::Vec2 kFingertip{6, -42};

// Finger and ring in plain opaque white, as every step and hint starts them.
void Opaque(sky::Image& finger, sky::Image& ring);

// Where the finger stands to touch a world point: its tip on the point, lifted as far as needed to
// keep the whole hand on the screen (the quick buy sits near the bottom edge).
sky::Vec2 FingerSpot(const sky::Image& finger, sky::Vec2 world);

// Puts the finger's tip on a world point.
void PointFingerAt(sky::Image& finger, sky::Vec2 world);

// The ring: to `scale` at once, to `grow` times it over 0.5 s, fade out over 0.5 s, wait 0.5 s,
// shown again at once; over and over.
sky::Sequence RingLoop(sky::Image& ring, sky::Vec2 scale, float grow);

// The finger: from `from` to `to` over 1 s, fade out over 0.5 s, back to `from` and shown again at
// once; over and over.
sky::Sequence FingerLoop(sky::Image& finger, sky::Vec2 from, sky::Vec2 to);

}  // namespace guidance
