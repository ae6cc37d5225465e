/*
 * Everything is scheduled once at start: the two ring turns with their fades, the end of the whole
 * object, and the trail's flight with its own ending. Each part is skipped when its reference is
 * empty.
 */
#include "track/MergeBurst.h"

#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void MergeBurst::Start() {
    auto& tweens = sky::Tweens(scene());
    if (ring1) {
        // A linear 360 in 4 s is 90 degrees a second; the fade runs from second 1 to 2, so the
        // ring vanishes after half a turn.
        tweens.NewSequence().Append(
            tweens.LocalRotate(ring1->object(), 360, kTurnSeconds, sky::RotateMode::Additive).SetEase(sky::Ease::Linear));
        tweens.Fade(*ring1, 0, 1).SetDelay(1);
    }
    if (ring2) {
        tweens.NewSequence().Append(
            tweens.LocalRotate(ring2->object(), -360, kTurnSeconds, sky::RotateMode::Additive).SetEase(sky::Ease::Linear));
        tweens.Fade(*ring2, 0, 1).SetDelay(1);
    }
    Invoke("RemoveSelf", kLifeSeconds, [this] { RemoveSelf(); });
    if (sparkTrail && trailTarget) {
        tweens.Move(*sparkTrail, trailTarget->WorldPosition(), 1);
        // The delay equals the flight time, so the trail ends on arrival.
        Invoke("RemoveTrail", 1, [this] { RemoveTrail(); });
    }
}

void MergeBurst::RemoveSelf() { scene().Destroy(object()); }

void MergeBurst::RemoveTrail() {
    if (trailPicture) trailPicture->SetActive(false);
    if (trailParticles) trailParticles->loop = false;
    if (trailParticlesMain) trailParticlesMain->duration = 0.5f;
}
