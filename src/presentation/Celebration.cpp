/*
 * Swings the rays' alpha between full and half while the component is enabled.
 */
#include "presentation/Celebration.h"

#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void Celebration::OnEnable() {
    if (!rays) return;
    // The last swell may have been killed midway; the new one starts from the alpha it finds.
    rays->color.a = kBright;
    swell_ = sky::Tweens(scene())
                 .Fade(*rays, kFaint, kSwellSeconds)
                 .SetEase(sky::Ease::InOutSine)
                 .SetLoops(sky::kLoopForever, sky::LoopType::Yoyo);
}

void Celebration::OnDisable() {
    // Nothing moves behind a closed panel.
    swell_.Kill();
}
