/*
 * Start schedules the whole burst at once: ring tweens, the optional trail's flight, and the
 * timers that wind the trail down and destroy the object.
 */
#include "track/TexiaoOne.h"

#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void TexiaoOne::Start() {
    auto& tweens = sky::Tweens(scene());
    if (texiao1) {
        tweens.NewSequence().Append(
            tweens.LocalRotate(texiao1->object(), 360, kTurnSeconds, sky::RotateMode::Additive).SetEase(sky::Ease::Linear));
        tweens.Fade(*texiao1, 0, 1).SetDelay(1);
    }
    if (texiao2) {
        tweens.NewSequence().Append(
            tweens.LocalRotate(texiao2->object(), -360, kTurnSeconds, sky::RotateMode::Additive).SetEase(sky::Ease::Linear));
        tweens.Fade(*texiao2, 0, 1).SetDelay(1);
    }
    // The rings have faded out after 2 s, so removal at 3 s cuts their 4 s turn unseen.
    Invoke("Desthisnew", kLifeSeconds, [this] { Desthisnew(); });
    if (particleSystem2 && endpoint) {
        tweens.Move(*particleSystem2, endpoint->WorldPosition(), 1);
        // Same length as the move above, so the trail winds down on arrival.
        Invoke("Desthisnew2", 1, [this] { Desthisnew2(); });
    }
}

void TexiaoOne::Desthisnew() { scene().Destroy(object()); }

void TexiaoOne::Desthisnew2() {
    if (child1) child1->SetActive(false);
    if (child2) child2->loop = false;
    if (child2main) child2main->duration = 0.5f;
}
