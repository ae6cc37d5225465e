/*
 * Sets up two endless tween loops on the icon in Start, one for its rotation and one for its
 * anchored position. They are separate sequences, so neither waits for the other.
 */
#include "boosts/WheelIconWobble.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/tween/TweenSystem.h"

void WheelIconWobble::Start() {
    sky::Object& icon = object();
    // Stored before any tween moves the icon, since both move targets are offsets from it.
    restPosition = icon.anchoredPosition;
    auto& tweens = sky::Tweens(scene());
    tweens.NewSequence()
        .Append(tweens.LocalRotate(icon, kRock, kHalfSwing, sky::RotateMode::Beyond360))
        .Append(tweens.LocalRotate(icon, -kRock, kHalfSwing, sky::RotateMode::Beyond360))
        .SetLoops(sky::kLoopForever, sky::LoopType::Restart)
        .SetLink(icon);
    // Drawn once: each of a, b, c, d is 1 or 2.
    sky::Random& random = scene().Require<sky::Random>("random source");
    const auto a = static_cast<float>(random.Range(1, 3)), b = static_cast<float>(random.Range(1, 3));
    const auto c = static_cast<float>(random.Range(1, 3)), d = static_cast<float>(random.Range(1, 3));
    // From (100, 50) with a = 2, b = 1, c = 1, d = 2 the icon goes to (102, 51), then to (99, 48).
    tweens.NewSequence()
        .Append(tweens.AnchorMove(icon, {restPosition.x + a, restPosition.y + b}, kHalfSwing))
        .Append(tweens.AnchorMove(icon, {restPosition.x - c, restPosition.y - d}, kHalfSwing))
        .SetLoops(sky::kLoopForever, sky::LoopType::Restart)
        .SetLink(icon);
}
