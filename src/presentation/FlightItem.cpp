/*
 * Animates one item with tweens: PopUp grows it, FlyTo shrinks and moves it together, and a
 * delayed RemoveItem adds the sparkle on landing.
 */
#include "presentation/FlightItem.h"

#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void FlightItem::Awake() { restScale_ = object().localScale; }

void FlightItem::PopUp(float timesca) {
    auto& tweens = sky::Tweens(scene());
    // An unfinished flight would otherwise pull against the new growth, and its delayed sparkle
    // would appear in the middle of the pop.
    tweens.KillTweensOf(object());
    CancelInvoke("RemoveItem");
    object().localScale = {0, 0};
    tweens.Scale(object(), restScale_, timesca);
}

void FlightItem::FlyTo(float timesca, const sky::Object& transpoint) {
    auto& tweens = sky::Tweens(scene());
    tweens.Scale(object(), sky::Vec2{kLandedScale, kLandedScale}, timesca).SetEase(sky::Ease::InOutSine);
    tweens.Move(object(), transpoint.WorldPosition(), timesca).SetEase(sky::Ease::OutQuint);
    Invoke("RemoveItem", timesca, [this] { RemoveItem(); });
}

// The item itself stays. The sparkle is its child, so a scale of 1 / 0.15 (about 6.67) cancels the
// landed 0.15.
void FlightItem::RemoveItem() {
    sky::Resources& resources = scene().resources();
    if (!resources.HasTemplate(kSparkleTemplate)) return;
    sky::Object& sparkle = resources.Instantiate(kSparkleTemplate, &object());
    sparkle.SetWorldPosition(object().WorldPosition());
    // The item has landed shrunk; the sparkle keeps its own size.
    sparkle.localScale = {1 / kLandedScale, 1 / kLandedScale};
}
