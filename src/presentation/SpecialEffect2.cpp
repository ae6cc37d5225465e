/*
 * Carries a single coin from a world position to the money counter. Start finds the target and
 * grows the coin, Update launches it once after a delay, and from there Invoke calls do the rest:
 * landing, pulse release and removal. Coins landing close together share the counter's coinPulsing
 * flag, so only one of them pulses it at a time.
 */
#include "presentation/SpecialEffect2.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/MoneyText.h"
#include "presentation/SpecialEffectUnit.h"


SpecialEffect2& SpecialEffect2::Create(sky::Scene& scene, sky::Vec2 world) {
    sky::Object* canvas = scene.Find("Canvas");
    if (canvas == nullptr) throw std::logic_error("the scene has no Canvas for the coin flight");
    sky::Object& coin = scene.resources().Instantiate(kTemplate, canvas);
    coin.SetWorldPosition(world);
    auto* flight = coin.GetComponent<SpecialEffect2>();
    if (flight == nullptr) throw std::logic_error("the coin flight template lacks its SpecialEffect2");
    return *flight;
}

void SpecialEffect2::Start() {
    const GameManage& gm = scene().Require<GameManage>("the coin flight");
    // The target is looked up beside the counter object, under its parent. Without one the coin
    // stays in place, but its landing still runs on time.
    if (gm.moneyObj && gm.moneyObj->parent() != nullptr) point = gm.moneyObj->parent()->FindChild("moneybg");
    object().localScale = {0, 0};
    sky::Tweens(scene()).Scale(object(), kGrownScale, kGrowSeconds);
}

void SpecialEffect2::Update() {
    timecur += static_cast<float>(scene().deltaTime());
    if (boo11 || timecur < kFlyAfter) return;
    // Latches the launch, as the elapsed time stays past the limit on later frames.
    boo11 = true;
    if (point) sky::Tweens(scene()).Move(object(), point->WorldPosition(), kFlySeconds);
    Invoke("NEXTCABACK", kFlySeconds, [this] { NEXTCABACK(); });
}

void SpecialEffect2::NEXTCABACK() {
    const GameManage& gm = scene().Require<GameManage>("the coin flight");
    MoneyText* counterText = gm.moneyObj ? gm.moneyObj->GetComponent<MoneyText>() : nullptr;
    if (counterText != nullptr && !counterText->coinPulsing) {
        counterText->coinPulsing = true;
        // Remembers that this coin set the flag, so that NEXTCABACK2 clears it for this coin's
        // pulse alone.
        pulsing_ = gm.moneyObj;
        sky::Object& counter = *gm.moneyObj;
        auto& tweens = sky::Tweens(scene());
        tweens.NewSequence()
            .Append(tweens.Scale(counter, kPulseScale, kPulseUp))
            .Append(tweens.Scale(counter, 1.0f, kPulseDown));
        Invoke("NEXTCABACK2", kPulseSeconds, [this] { NEXTCABACK2(); });
    }
    // The coin is only made transparent here because the delayed calls still use it. Its removal
    // has to come no earlier than the end of the pulse, or the flag would stay set.
    if (auto* image = object().GetComponent<sky::Image>()) image->color = sky::Color{0, 0, 0, 0};
    YanshiResPartsym();
    Invoke("NEXTCABACK3", kRemoveAfter, [this] { NEXTCABACK3(); });
}

void SpecialEffect2::NEXTCABACK2() {
    if (pulsing_)
        if (auto* counterText = pulsing_->GetComponent<MoneyText>()) counterText->coinPulsing = false;
    pulsing_.reset();
}

void SpecialEffect2::NEXTCABACK3() { scene().Destroy(object()); }

void SpecialEffect2::YanshiResPartsym() {
    sky::Resources& resources = scene().resources();
    // The sparkle is optional. It is placed under the coin's parent, not under the coin, so it is
    // not removed along with it.
    if (!resources.HasTemplate(SpecialEffectUnit::kSparkleTemplate) || object().parent() == nullptr) return;
    sky::Object& sparkle = resources.Instantiate(SpecialEffectUnit::kSparkleTemplate, object().parent());
    sparkle.SetWorldPosition(object().WorldPosition());
}
