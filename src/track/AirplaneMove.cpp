/*
 * Keeps one airplane's lap, heading, trails, boosts and income in step with its slot. Start builds
 * a paused lap tween, and Launch, ResumeAt and Land then run or rewind it, so they need Start to
 * have gone first. Update asks the slot each frame whether the airplane flies and switches between
 * flying and parked handling. The tap boost and the game-wide boost both change the lap through
 * SetLapDuration and share onclickmovebool, which turns further taps away. Finish-line contact
 * pays the wallet first and shows a label afterwards.
 */
#include "track/AirplaneMove.h"

#include <cmath>

#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Tuning.h"
#include "core/Wallet.h"
#include "core/MoneySystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/OnclickairpalnePartSym.h"
#include "track/LapIncome.h"
#include "track/TrackDestMoney.h"
#include "track/TrackNames.h"

namespace {

constexpr float kPi = 3.14159265358979f;

sky::Image* ImageOf(const sky::Object& o) { return o.GetComponent<sky::Image>(); }

}  // namespace

std::int64_t AirplaneMove::Weight(int level) {
    // The range check also keeps the shift valid, since a level of 0 would shift by -1. Level 1
    // gives 1, level 5 gives 16, and level 46 gives 2^45, which is why the shifted 1 must be 64
    // bits wide.
    if (level < 1 || level > kMaxAirplaneLevel) return 0;
    return std::int64_t{1} << (level - 1);
}

const AirplaneHolder* AirplaneMove::Holder(const sky::Object& airplaneRoot) {
    const sky::Object* slot = airplaneRoot.parent();
    return slot != nullptr ? slot->GetComponent<AirplaneHolder>() : nullptr;
}

// Asked afresh on each call, with nothing cached, so a recall by the slot counts at once. A
// missing root, slot or holder reads as parked.
bool AirplaneMove::Flying() const {
    const sky::Object* root = object().parent();
    const AirplaneHolder* holder = root != nullptr ? Holder(*root) : nullptr;
    return holder != nullptr && holder->HoldsFlyingAirplane();
}

// Set-up -----------------------------------------------------------------------------------------------

void AirplaneMove::Start() {
    // The root of the airplane is this object's parent.
    if (sky::Object* root = object().parent(); root != nullptr && getAirplaneAttribute) getAirplaneAttribute(*root);
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { OnTap(); });
    // The lap is made at once but waits: a new airplane stays in its slot until launched or resumed.
    curPathTween = sky::Tweens(scene()).MovePath(object(), scene().Require<GameManage>("an airplane").thispath, pathtime);
    curPathTween.Pause();
    // Taken after getAirplaneAttribute has run, so that a lap time it fills in is the one kept
    // here and divided for the boost below.
    originalpathtime = pathtime;
    onclickpathtime = pathtime / CurrentTuning().boostMultiplier;
    if (sky::Object* trail = object().FindChild("tuoweishader2"))
        speedxxTrailRenderer = trail->GetComponent<sky::TrailRenderer>();
    normalTrail = object().FindChild("tuoweishader1");
    normalTrailRenderer = normalTrail ? normalTrail->GetComponent<sky::TrailRenderer>() : nullptr;
    jingyan = Weight(airplaneType);
    // The progress bar counts the new airplane once it is in place.
    Invoke("Yanshizzz", 0.02, [this] { scene().Require<GameManage>("an airplane").airplanesChanged.Invoke(); });
}

void AirplaneMove::OnDestroy() {
    // The shared tap effect may be riding on this airplane: it must outlive it.
    const auto* tap = scene().Service<OnclickairpalnePartSym>();
    // Without a home there is nowhere to move the effect to, so it is left where it is.
    if (tap == nullptr || !tap->home) return;
    sky::Object& effect = tap->object();
    if (effect.IsChildOf(object())) {
        effect.SetActive(false);
        effect.SetParent(tap->home.get(), false);
    }
}

// Flight control -------------------------------------------------------------------------------------

void AirplaneMove::Launch() {
    // Forgetting the applied boost makes UpdateGameWideBoost see a fresh start on the next frame,
    // which brings back the boost trail that Land hid.
    boolspeedxx = false;
    curPathTween.Play();
}

void AirplaneMove::ResumeAt(double fraction) {
    // A fraction of 0.25 on an 8 s lap sets the elapsed time to 2 s. The current duration is used,
    // so the place on the path is right under a boost too.
    curPathTween.SetElapsed(fraction * curPathTween.Duration());
    curPathTween.Play();
}

void AirplaneMove::Land() {
    curPathTween.Pause();
    curPathTween.SetElapsed(0);
    ShowBoostTrail(false);
}

void AirplaneMove::SetLapDuration(float seconds) {
    curPathTween.SetDuration(seconds);
    // Restated as the game always has: the running time follows the completed fraction.
    curPathTween.SetElapsed(curPathTween.CompletedFraction() * curPathTween.Duration());
}

void AirplaneMove::ShowBoostTrail(bool shown) {
    if (speedxxTrailRenderer) speedxxTrailRenderer->object().SetActive(shown);
}

void AirplaneMove::KeepTrailsFrom(bool headed) {
    for (sky::TrailRenderer* trail : {normalTrailRenderer.get(), speedxxTrailRenderer.get()}) {
        // Acting on a change alone matters: Clear runs once when emission stops, and a trail
        // already in the wanted state is left untouched.
        if (trail == nullptr || trail->emitting == headed) continue;
        trail->emitting = headed;
        if (!headed) trail->Clear();
    }
}

bool AirplaneMove::BoostTrailShown() const {
    return speedxxTrailRenderer && speedxxTrailRenderer->object().activeSelf();
}

// The frame ------------------------------------------------------------------------------------------

void AirplaneMove::Update() {
    if (Flying()) {
        // Worked out anew each frame, so the everyday trail returns by itself once a boost trail
        // is hidden.
        if (normalTrail) normalTrail->SetActive(!BoostTrailShown());
        // First flying frame after parking: a previous position one unit below makes the travel
        // read as straight up, not as a jump from the zero position set while parked.
        if (thistowardsbool) {
            curuppos = object().anchoredPosition;
            uppos = curuppos - sky::Vec2{0, 1};
            thistowardsbool = false;
        }
        // A flying airplane can be tapped.
        if (sky::Image* image = ImageOf(object())) image->raycastTarget = true;
        curuppos = object().anchoredPosition;
        const sky::Vec2 way = curuppos - uppos;
        const float length = way.Length();
        // The length test avoids dividing by zero when the airplane has not moved; it then keeps
        // its last heading.
        if (timejiuzhengup > kHeadingAfter && length > 0) {
            // Travel to the right, d = (1, 0), gives atan2(-1, 0), or -90 degrees: the nose turns
            // clockwise from up. Travel to the left gives +90.
            const sky::Vec2 d = way * (1.0f / length);
            // The up axis (0, 1) turned counter-clockwise by r degrees points along (-sin r, cos r).
            object().localRotation = std::atan2(-d.x, d.y) * 180.0f / kPi;
        }
        // Until the nose follows the travel the trails leave nothing: a trail laid while the airplane
        // still points up would hook round its tail once it turns.
        KeepTrailsFrom(timejiuzhengup > kHeadingAfter);
        timejiuzhengup += static_cast<float>(scene().deltaTime());
        uppos = curuppos;
    } else {
        if (normalTrail) normalTrail->SetActive(false);
        // Runs once per parking; later parked frames skip it and go on to the boost check.
        if (!thistowardsbool) {
            // Parked airplanes never catch the pointer: drags and drops over a slot hit the slot.
            if (sky::Image* image = ImageOf(object())) image->raycastTarget = false;
            object().localRotation = 0;
            thistowardsbool = true;
            uppos = curuppos = sky::Vec2{0, 0};
            timejiuzhengup = 0;
            return;
        }
    }
    UpdateGameWideBoost();
}

void AirplaneMove::UpdateGameWideBoost() {
    const bool boosted = scene().Require<Wallet>("the wallet").Boosted();
    // Acts on the start and end of the boost, not on each frame of it. A parked airplane takes the
    // boosted lap time as well, but no trail.
    if (boosted && !boolspeedxx) {
        if (Flying()) ShowBoostTrail(true);
        boolspeedxx = true;
        SetLapDuration(onclickpathtime);
    } else if (!boosted && boolspeedxx) {
        ShowBoostTrail(false);
        boolspeedxx = false;
        SetLapDuration(pathtime);
    } else {
        // Leaving here when nothing changed keeps the line below from clearing the onclickmovebool
        // that a running tap boost has set.
        return;
    }
    onclickmovebool = boolspeedxx;
}

// The tap boost --------------------------------------------------------------------------------------

void AirplaneMove::OnTap() {
    // Refusing a tap during a boost also prevents a second routine from overlapping the first.
    if (!Flying() || onclickmovebool) return;
    StartRoutine("OnclickAirplaneMove", OnclickAirplaneMove());
}

sky::Routine AirplaneMove::OnclickAirplaneMove() {
    if (auto* audio = scene().Service<AudioManage>()) audio->SpeedupAudio();
    auto* tap = scene().Service<OnclickairpalnePartSym>();
    // The burst is tinted like this airplane's boost trail before it is shown.
    if (tap != nullptr && tap->material && speedxxTrailRenderer) tap->material->color = speedxxTrailRenderer->startColor;
    if (tap != nullptr) {
        sky::Object& effect = tap->object();
        effect.SetParent(&object(), false);
        effect.anchoredPosition = {0, 0};
        effect.localScale = {1, 1};
        effect.SetActive(true);
        // Moved over from another airplane within its 0.8 s, it bursts again here.
        if (tap->thispsy) tap->thispsy->Play();
        Invoke("Texiaoyanshi", kTapEffectSeconds, [this] { Texiaoyanshi(); });
    }
    ShowBoostTrail(true);
    SetLapDuration(onclickpathtime);
    onclickmovebool = true;
    // The boost lasts across this wait, and the lines after it undo the three changes made before
    // it. With a multiplier of 2, these 1.5 s cover the distance of 3 s at normal speed.
    co_await sky::WaitSeconds(kTapBoostSeconds);
    ShowBoostTrail(false);
    SetLapDuration(pathtime);
    onclickmovebool = false;
}

void AirplaneMove::Texiaoyanshi() {
    const auto* tap = scene().Service<OnclickairpalnePartSym>();
    if (tap == nullptr) return;
    sky::Object& effect = tap->object();
    effect.SetActive(false);
    effect.localScale = {1, 1};
    effect.SetParent(tap->home.get(), false);
}

// Lap income -----------------------------------------------------------------------------------------

void AirplaneMove::OnTriggerEnter(sky::Collider2D& other) {
    if (!other.object().CompareTag(kFinishLineTag) || !Flying()) return;
    PayLap(other.object());
}

void AirplaneMove::PayLap(const sky::Object& finishLine) {
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    // The lap time from the start is used, so a boost brings more laps without shrinking the pay
    // of each. For 100 per second, a 4.05 s lap and a multiplier of 1, the figure is 4050: 100 x
    // 4050 with three digits dropped pays 405.
    const Money amount = LapIncome::Amount(money, originalpathtime, wallet.EarningsMultiplier());
    wallet.EarnMoney(amount);
    ledger::Earned(ledger::Currency::Money, "laps", amount);
    sky::Object* point = finishLine.parent() != nullptr ? finishLine.parent()->FindChild("moneypoint") : nullptr;
    // The money is already in the wallet here, so a missing point or template costs just the
    // label.
    if (point == nullptr || !scene().resources().HasTemplate(kMoneyLabelTemplate)) return;
    sky::Object& label = scene().resources().Instantiate(kMoneyLabelTemplate, point);
    label.anchoredPosition = {0, 0};
    if (auto* text = label.GetComponent<TrackDestMoney>()) text->Show("+" + amount.Display());
}
