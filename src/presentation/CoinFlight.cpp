/*
 * Carries one coin through its life: Update counts `age` up to take-off, and from there a chain of
 * Invoke delays runs the rest. GrowCoin is scheduled for the moment the move ends, and schedules
 * FlyCoin and LandCoin in turn. Coins share the counter's `coinPulsing` flag; the coin that raises
 * it remembers the counter in `pulsing_` and lowers the flag again.
 */
#include "presentation/CoinFlight.h"

#include <stdexcept>

#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/RollingMoneyCounter.h"
#include "presentation/FlightItem.h"


CoinFlight& CoinFlight::Create(sky::Scene& scene, sky::Vec2 world) {
    sky::Object* canvas = scene.Find("Canvas");
    if (canvas == nullptr) throw std::logic_error("the scene has no Canvas for the coin flight");
    sky::Object& coin = scene.resources().Instantiate(kTemplate, canvas);
    coin.SetWorldPosition(world);
    auto* flight = coin.GetComponent<CoinFlight>();
    if (flight == nullptr) throw std::logic_error("the coin flight template lacks its SpecialEffect2");
    return *flight;
}

void CoinFlight::Start() {
    if (const auto* counter = scene().Service<RollingMoneyCounter>(); counter && counter->object().parent() != nullptr)
        point = counter->object().parent()->FindChild("moneybg");
    object().localScale = {0, 0};
    sky::Tweens(scene()).Scale(object(), kGrownScale, kGrowSeconds);
}

void CoinFlight::Update() {
    age += static_cast<float>(scene().deltaTime());
    // `landed` turns true at take-off, so the move and the landing call are issued once. Growth
    // takes 1 s, so the coin is still growing for the first 0.3 s of its flight.
    if (landed || age < kFlyAfter) return;
    landed = true;
    if (point) sky::Tweens(scene()).Move(object(), point->WorldPosition(), kFlySeconds);
    Invoke("GrowCoin", kFlySeconds, [this] { GrowCoin(); });
}

void CoinFlight::GrowCoin() {
    RollingMoneyCounter* counterText = scene().Service<RollingMoneyCounter>();
    if (counterText != nullptr && !counterText->coinPulsing) {
        counterText->coinPulsing = true;
        sky::Object& counter = counterText->object();
        pulsing_ = &counter;
        auto& tweens = sky::Tweens(scene());
        tweens.NewSequence()
            .Append(tweens.Scale(counter, kPulseScale, kPulseUp))
            .Append(tweens.Scale(counter, 1.0f, kPulseDown));
        // 0.2 s up and 0.1 s down make the 0.3 s pulse. The flag drops then, well before LandCoin
        // destroys this coin at 1 s.
        Invoke("FlyCoin", kPulseSeconds, [this] { FlyCoin(); });
    }
    // Made transparent rather than destroyed, since the coin still has its delayed calls to run.
    if (auto* image = object().GetComponent<sky::Image>()) image->color = sky::Color{0, 0, 0, 0};
    RemoveItem();
    Invoke("LandCoin", kRemoveAfter, [this] { LandCoin(); });
}

void CoinFlight::FlyCoin() {
    if (pulsing_)
        if (auto* counterText = pulsing_->GetComponent<RollingMoneyCounter>()) counterText->coinPulsing = false;
    pulsing_.reset();
}

void CoinFlight::LandCoin() { scene().Destroy(object()); }

void CoinFlight::RemoveItem() {
    sky::Resources& resources = scene().resources();
    if (!resources.HasTemplate(FlightItem::kSparkleTemplate) || object().parent() == nullptr) return;
    // A sibling of the coin, so the coin's 0.65 scale does not shrink it.
    sky::Object& sparkle = resources.Instantiate(FlightItem::kSparkleTemplate, object().parent());
    sparkle.SetWorldPosition(object().WorldPosition());
}
