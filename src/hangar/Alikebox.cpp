#include "hangar/Alikebox.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void Alikebox::Awake() {
    thisimage = object().GetComponent<sky::Image>();
    thisscale = object().localScale;
}

void Alikebox::OnEnable() {
    object().localScale = thisscale;
    if (thisimage) thisimage->color = sky::Color::White();
    // The pulse of an earlier showing only stood still; it would still hold the scale where it
    // stopped, so it goes before the new one starts.
    sequence.Kill();
    auto& tweens = sky::Tweens(scene());
    sequence = tweens.NewSequence();
    sequence.Append(tweens.Scale(object(), thisscale * 1.1f, 0.5).SetEase(sky::Ease::Linear))
        .Append(tweens.Scale(object(), thisscale, 0.5).SetEase(sky::Ease::Linear));
    sequence.SetLoops(sky::kLoopForever);
}

void Alikebox::OnDisable() { sequence.SetTimeScale(0); }
