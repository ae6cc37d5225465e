#include "track/Airplane.h"

#include <bit>
#include <cmath>

#include "core/AudioPlayer.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Tuning.h"
#include "core/Wallet.h"
#include "core/MoneySystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/TapBoostParticles.h"
#include "track/LapIncome.h"
#include "track/LapPayoutLabel.h"
#include "track/TrackNames.h"
#include "track/TrackPath.h"

namespace {

constexpr float kPi = 3.14159265358979f;

sky::Image* ImageOf(const sky::Object& o) { return o.GetComponent<sky::Image>(); }

}  // namespace

std::int64_t Airplane::Weight(int level) {
    if (level < 1 || level > kMaxAirplaneLevel) return 0;
    return std::int64_t{1} << (level - 1);
}

const AirplaneHolder* Airplane::Holder(const sky::Object& airplaneRoot) {
    const sky::Object* slot = airplaneRoot.parent();
    return slot != nullptr ? slot->GetComponent<AirplaneHolder>() : nullptr;
}

bool Airplane::Flying() const {
    const sky::Object* root = object().parent();
    const AirplaneHolder* holder = root != nullptr ? Holder(*root) : nullptr;
    return holder != nullptr && holder->HoldsFlyingAirplane();
}

// Set-up -----------------------------------------------------------------------------------------------

void Airplane::Start() {
    // The root of the airplane is this object's parent.
    if (sky::Object* root = object().parent(); root != nullptr && fillFromCatalogue) fillFromCatalogue(*root);
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { OnTap(); });
    // The lap is made at once but waits: a new airplane stays in its slot until launched or resumed.
    curPathTween = sky::Tweens(scene()).MovePath(object(), scene().Require<TrackPath>("the track's path").Nodes(), lapSeconds);
    curPathTween.Pause();
    originalLapSeconds = lapSeconds;
    boostedLapSeconds = lapSeconds / TuningOf(scene()).boostMultiplier;
    if (sky::Object* trail = object().FindChild("tuoweishader2"))
        boostTrailRenderer = trail->GetComponent<sky::TrailRenderer>();
    normalTrail = object().FindChild("tuoweishader1");
    normalTrailRenderer = normalTrail ? normalTrail->GetComponent<sky::TrailRenderer>() : nullptr;
    progressWeight = Weight(airplaneLevel);
    // The progress bar counts the new airplane once it is in place.
    Invoke("Yanshizzz", 0.02, [this] { scene().Require<GameManager>("an airplane").airplanesChanged.Invoke(); });
}

void Airplane::OnDestroy() {
    // The shared tap effect may be riding on this airplane: it must outlive it.
    const auto* tap = scene().Service<TapBoostParticles>();
    if (tap == nullptr || !tap->home) return;
    sky::Object& effect = tap->object();
    if (effect.IsChildOf(object())) {
        effect.SetActive(false);
        effect.SetParent(tap->home.get(), false);
    }
}

// Flight control -------------------------------------------------------------------------------------

void Airplane::Launch() {
    speedBoostOn = false;
    curPathTween.Play();
}

void Airplane::ResumeAt(double fraction) {
    curPathTween.SetElapsed(fraction * curPathTween.Duration());
    curPathTween.Play();
}

void Airplane::Land() {
    curPathTween.Pause();
    curPathTween.SetElapsed(0);
    ShowBoostTrail(false);
}

void Airplane::SetLapDuration(float seconds) {
    curPathTween.SetDuration(seconds);
    // Restated as the game always has: the running time follows the completed fraction.
    curPathTween.SetElapsed(curPathTween.CompletedFraction() * curPathTween.Duration());
}

void Airplane::ShowBoostTrail(bool shown) {
    if (boostTrailRenderer) boostTrailRenderer->object().SetActive(shown);
}

void Airplane::KeepTrailsFrom(bool headed) {
    for (sky::TrailRenderer* trail : {normalTrailRenderer.get(), boostTrailRenderer.get()}) {
        if (trail == nullptr || trail->emitting == headed) continue;
        trail->emitting = headed;
        if (!headed) trail->Clear();
    }
}

bool Airplane::BoostTrailShown() const {
    return boostTrailRenderer && boostTrailRenderer->object().activeSelf();
}

// The frame ------------------------------------------------------------------------------------------

void Airplane::Update() {
    if (Flying()) {
        if (normalTrail) normalTrail->SetActive(!BoostTrailShown());
        if (headingReset) {
            headingFrom = object().anchoredPosition;
            lastPosition = headingFrom - sky::Vec2{0, 1};
            headingReset = false;
        }
        // A flying airplane can be tapped.
        if (sky::Image* image = ImageOf(object())) image->raycastTarget = true;
        headingFrom = object().anchoredPosition;
        const sky::Vec2 way = headingFrom - lastPosition;
        const float length = way.Length();
        if (flightSeconds > kHeadingAfter && length > 0) {
            const sky::Vec2 d = way * (1.0f / length);
            // The up axis (0, 1) turned counter-clockwise by r degrees points along (-sin r, cos r).
            // The heading depends on the direction's bits alone, and along a straight leg the same
            // direction comes back frame after frame: its arc tangent is kept while it does.
            const std::uint64_t direction = std::bit_cast<std::uint64_t>(d);
            if (!headingKnown_ || direction != headingDirection_) {
                headingDegrees_ = std::atan2(-d.x, d.y) * 180.0f / kPi;
                headingDirection_ = direction;
                headingKnown_ = true;
            }
            object().localRotation = headingDegrees_;
        }
        // Until the nose follows the travel the trails leave nothing: a trail laid while the airplane
        // still points up would hook round its tail once it turns.
        KeepTrailsFrom(flightSeconds > kHeadingAfter);
        flightSeconds += static_cast<float>(scene().deltaTime());
        lastPosition = headingFrom;
    } else {
        if (normalTrail) normalTrail->SetActive(false);
        if (!headingReset) {
            // Parked airplanes never catch the pointer: drags and drops over a slot hit the slot.
            if (sky::Image* image = ImageOf(object())) image->raycastTarget = false;
            object().localRotation = 0;
            headingReset = true;
            lastPosition = headingFrom = sky::Vec2{0, 0};
            flightSeconds = 0;
            return;
        }
    }
    UpdateGameWideBoost();
}

void Airplane::UpdateGameWideBoost() {
    const bool boosted = scene().Require<Wallet>("the wallet").Boosted();
    if (boosted && !speedBoostOn) {
        if (Flying()) ShowBoostTrail(true);
        speedBoostOn = true;
        SetLapDuration(boostedLapSeconds);
    } else if (!boosted && speedBoostOn) {
        ShowBoostTrail(false);
        speedBoostOn = false;
        SetLapDuration(lapSeconds);
    } else {
        return;
    }
    boostApplied = speedBoostOn;
}

// The tap boost --------------------------------------------------------------------------------------

void Airplane::OnTap() {
    if (!Flying() || boostApplied) return;
    StartRoutine("TapBoost", TapBoost());
}

sky::Routine Airplane::TapBoost() {
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlaySpeedUp();
    auto* tap = scene().Service<TapBoostParticles>();
    if (tap != nullptr && tap->material && boostTrailRenderer) tap->material->color = boostTrailRenderer->startColor;
    if (tap != nullptr) {
        sky::Object& effect = tap->object();
        effect.SetParent(&object(), false);
        effect.anchoredPosition = {0, 0};
        effect.localScale = {1, 1};
        effect.SetActive(true);
        // Moved over from another airplane within its 0.8 s, it bursts again here.
        if (tap->particles) tap->particles->Play();
        Invoke("ReturnTapEffect", kTapEffectSeconds, [this] { ReturnTapEffect(); });
    }
    ShowBoostTrail(true);
    SetLapDuration(boostedLapSeconds);
    boostApplied = true;
    co_await sky::WaitSeconds(kTapBoostSeconds);
    ShowBoostTrail(false);
    SetLapDuration(lapSeconds);
    boostApplied = false;
}

void Airplane::ReturnTapEffect() {
    const auto* tap = scene().Service<TapBoostParticles>();
    if (tap == nullptr) return;
    sky::Object& effect = tap->object();
    effect.SetActive(false);
    effect.localScale = {1, 1};
    effect.SetParent(tap->home.get(), false);
}

// Lap income -----------------------------------------------------------------------------------------

void Airplane::OnTriggerEnter(sky::Collider2D& other) {
    if (!other.object().CompareTag(kFinishLineTag) || !Flying()) return;
    PayLap(other.object());
}

void Airplane::PayLap(const sky::Object& finishLine) {
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    const Money amount = LapIncome::Amount(money, originalLapSeconds, wallet.EarningsMultiplier());
    wallet.EarnMoney(amount);
    ledger::Earned(scene(), ledger::Currency::Money, "laps", amount);
    sky::Object* point = finishLine.parent() != nullptr ? finishLine.parent()->FindChild("moneypoint") : nullptr;
    if (point == nullptr || !scene().resources().HasTemplate(kMoneyLabelTemplate)) return;
    sky::Object& label = scene().resources().Instantiate(kMoneyLabelTemplate, point);
    label.anchoredPosition = {0, 0};
    if (auto* text = label.GetComponent<LapPayoutLabel>()) text->Show("+" + amount.Display());
}
