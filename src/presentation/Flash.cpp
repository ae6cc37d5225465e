/*
 * Grows and fades the object with two tweens of equal length, and destroys it by a timer of the
 * same length.
 */
#include "presentation/Flash.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/TweenSystem.h"

void Flash::Start() {
    auto& tweens = sky::Tweens(scene());
    const sky::Vec2 rest = object().localScale;
    // Both ends are relative to the scale the object came with: at 2, it grows from 0.8 to 3.
    object().localScale = rest * from;
    tweens.Scale(object(), rest * to, seconds).SetEase(sky::Ease::OutCubic);
    if (auto* picture = object().GetComponent<sky::Image>()) tweens.Fade(*picture, 0, seconds).SetEase(sky::Ease::InQuad);
    Invoke("Flash", seconds, [this] { scene().Destroy(object()); });
}
