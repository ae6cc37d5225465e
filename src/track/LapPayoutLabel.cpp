/*
 * Shows one payout as a label that rises, fades and removes itself. Show must come before Start,
 * because it picks the lane and position from which Start begins the rise. Labels under the same
 * parent share the lanes and find each other through it.
 */
#include "track/LapPayoutLabel.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

int LapPayoutLabel::FreeLane(const sky::Object& point, const LapPayoutLabel* self) {
    bool taken[kLaneCount] = {};
    int oldestLane = 0;
    double oldest = 0;
    bool any = false;
    for (std::size_t i = 0; i < point.childCount(); ++i) {
        const auto* other = point.child(i)->GetComponent<LapPayoutLabel>();
        // Labels without a lane yet or already being destroyed hold no place; the lane test also
        // keeps a negative index out of the array.
        if (other == nullptr || other == self || other->lane < 0 || other->object().destroyPending()) continue;
        taken[other->lane] = true;
        if (!any || other->born < oldest) oldest = other->born, oldestLane = other->lane, any = true;
    }
    for (int k = 0; k < kLaneCount; ++k)
        if (!taken[k]) return k;
    // With all lanes taken, the new label shares the lane of the oldest one, which has had the
    // longest time to rise away.
    return oldestLane;
}

sky::Vec2 LapPayoutLabel::PlateSize(std::string_view text, int fontSize) {
    // Digits, "+" and the units of the bold face are about two thirds of the size wide, the comma
    // less: the plate has a little room at both ends, and the line is never wrapped.
    return {0.66f * static_cast<float>(fontSize * text.size()) + 12, static_cast<float>(fontSize) + 8};
}

void LapPayoutLabel::Show(std::string amount) {
    if (money) money->text = std::move(amount);
    born = scene().time();
    const sky::Object* point = object().parent();
    lane = point != nullptr ? FreeLane(*point, this) : 0;
    object().anchoredPosition = kLanes[lane];
    // Measured from money->text because the amount was moved into it above. "+4050" at size 30
    // gives 0.66 x 150 + 12 = 111 wide and 38 high.
    if (money) object().sizeDelta = PlateSize(money->text, money->fontSize);
}

void LapPayoutLabel::Start() {
    auto& tweens = sky::Tweens(scene());
    tweens.LocalMove(object(), object().anchoredPosition + sky::Vec2{0, kRise}, kSeconds);
    for (sky::Graphic* g : {static_cast<sky::Graphic*>(money.get()), static_cast<sky::Graphic*>(plate.get())})
        if (g != nullptr)
            tweens.NewSequence().AppendInterval(kSeconds - kFadeSeconds).Append(tweens.Fade(*g, 0, kFadeSeconds));
    Invoke("RemoveLabel", kSeconds, [this] { RemoveLabel(); });
}

void LapPayoutLabel::RemoveLabel() { scene().Destroy(object()); }
