#include "presentation/Celebration.h"

#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void Celebration::OnEnable() {
    if (!rays || !twin) return;
    auto& tweens = sky::Tweens(scene());
    rays->color.a = kBright;
    twin->color.a = kFaint;
    fadeRays_ = tweens.Fade(*rays, kFaint, kCrossfadeSeconds)
                    .SetEase(sky::Ease::InOutSine)
                    .SetLoops(sky::kLoopForever, sky::LoopType::Yoyo);
    fadeTwin_ = tweens.Fade(*twin, kBright, kCrossfadeSeconds)
                    .SetEase(sky::Ease::InOutSine)
                    .SetLoops(sky::kLoopForever, sky::LoopType::Yoyo);
}

void Celebration::OnDisable() {
    // Nothing turns behind a closed panel.
    fadeRays_.Kill();
    fadeTwin_.Kill();
}
