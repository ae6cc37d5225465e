/*
 * Growth, climb and removal are all started together with the same duration, so the label goes
 * just as its movement ends.
 */
#include "track/TrackDestMoney.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void TrackDestMoney::Start() {
    auto& tweens = sky::Tweens(scene());
    tweens.Scale(object(), object().localScale * 1.4f, kSeconds);
    tweens.LocalMove(object(), {0, 50}, kSeconds);
    Invoke("THISdestroy", kSeconds, [this] { THISdestroy(); });
}

void TrackDestMoney::THISdestroy() { scene().Destroy(object()); }
