#include "hangar/MergeHintFrame.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void MergeHintFrame::Awake() {
    frameImage = object().GetComponent<sky::Image>();
    restScaleOfFrame = object().localScale;
}

void MergeHintFrame::OnEnable() {
    object().localScale = restScaleOfFrame;
    if (frameImage) frameImage->color = sky::Color::White();
    // The pulse of an earlier showing only stood still; it would still hold the scale where it
    // stopped, so it goes before the new one starts.
    sequence.Kill();
    auto& tweens = sky::Tweens(scene());
    sequence = tweens.NewSequence();
    sequence.Append(tweens.Scale(object(), restScaleOfFrame * 1.1f, 0.5).SetEase(sky::Ease::Linear))
        .Append(tweens.Scale(object(), restScaleOfFrame, 0.5).SetEase(sky::Ease::Linear));
    sequence.SetLoops(sky::kLoopForever);
}

void MergeHintFrame::OnDisable() { sequence.SetTimeScale(0); }
