/*
 * Displays the boost time held by SpeedxxManage and lets the player add to it with diamonds or an
 * advertisement. OnEnable prepares what is fixed for one showing, namely the advertisement button,
 * the needle and the income labels, while Update refreshes what follows the time. The count and
 * the booked window work as a pair: an advertisement raises both, and the countdown entering a
 * lower window gives one advertisement back. AddTime sets a flag that TurnoffOnclick turns into
 * the overlay, unless the time has run out by then.
 */
#include "boosts/SpeedxxBG.h"

#include <cstdio>
#include "core/SavedValues.h"
#include "core/SavedKeys.h"
#include <stdexcept>

#include "boosts/SpeedAds.h"
#include "boosts/SpeedxxManage.h"
#include "boosts/Speedxxblackbg.h"
#include "boosts/SppedxxButtonclick.h"
#include "core/GameDay.h"
#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/Money.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "progression/LevelManage.h"

namespace {

constexpr const char* kAdsCountKey = "speedxxadscount";
constexpr float kNeedleFrom = 90;
constexpr float kNeedleTo = -90;
constexpr double kNeedleSeconds = 2;

void Record(const sky::Scene& scene, std::string_view parameter) {
    RecordPlayerActions::Record(scene, "speedxx", sky::EventParams{{std::string(parameter), ""}});
}

sky::Store& StoreOf(const sky::Scene& scene) { return scene.Require<sky::Store>("store"); }

std::string TwoDigits(std::initializer_list<std::int64_t> parts) {
    std::string out;
    for (const std::int64_t part : parts) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(part));
        if (!out.empty()) out += ':';
        out += buf;
    }
    return out;
}

// Scales a 0-255 colour to 0-1, so an alpha of 150 becomes about 0.59.
sky::Color Unit(sky::Color c) { return {c.r / 255, c.g / 255, c.b / 255, c.a / 255}; }

}  // namespace

// Formats ---------------------------------------------------------------------------------------------

std::string SpeedxxBG::TimeText(std::int64_t seconds) {
    const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
    if (days != 0) return TwoDigits({days, hours, minutes, secs});
    if (hours != 0) return TwoDigits({hours, minutes, secs});
    return TwoDigits({minutes, secs});
}

// Hours are dropped rather than carried into the minutes: 3725 s is 62 minutes, 62 % 60 leaves 2,
// and the text is 02:05.
std::string SpeedxxBG::MinutesSeconds(std::int64_t seconds) { return TwoDigits({seconds / 60 % 60, seconds % 60}); }

bool SpeedxxBG::BuyAvailable(std::int32_t jewel, std::int64_t seconds) { return jewel >= kPrice && seconds <= kOfferUpTo; }

// Lifecycle -------------------------------------------------------------------------------------------

SpeedxxManage& SpeedxxBG::Manager() {
    if (!speedxxManage) speedxxManage = scene().Service<SpeedxxManage>();
    if (!speedxxManage) throw std::logic_error("the speed panel needs the speed button");
    return *speedxxManage;
}

void SpeedxxBG::Start() {
    GameManage& gm = scene().Require<GameManage>("the speed panel");
    speedxxManage = scene().Service<SpeedxxManage>();
    // The overlay is made only when none is set and there is a root to put it under; with no root
    // the reference stays empty, which TurnoffOnclick allows for.
    if (!speedxxblackbg && gm.HMIALL) {
        sky::Object& overlay = scene().resources().Instantiate(kOverlayTemplate, gm.HMIALL.get());
        speedxxblackbg = overlay.GetComponent<Speedxxblackbg>();
        if (!speedxxblackbg) throw std::logic_error("the speed overlay template carries no Speedxxblackbg");
    }
    // The image, button and press effect are all taken from this one object, and before the click
    // is bound below, since that needs buttonclik.
    if (putinbutton) {
        buttonclikimage = putinbutton->GetComponent<sky::Image>();
        buttonclik = putinbutton->GetComponent<sky::Button>();
        sppedxxButtonclick = putinbutton->GetComponent<SppedxxButtonclick>();
    }
    if (turnoffbutton) turnoffbutton->onClick.AddListener(*this, [this] { TurnoffOnclick(); });
    if (buttonclik) buttonclik->onClick.AddListener(*this, [this] { PutinbuttonOnclick(); });
    saved::SavedReader read(StoreOf(scene()), [this](std::string_view line) { scene().Log(line); });
    adscount = read.Int(kAdsCountKey, 0, saved::kBoostAdsRange);
}

void SpeedxxBG::OnEnable() {
    GameManage::PanelShown(object());
    // Sets adsinitbool for this showing, which Update reads before it touches the button's
    // visibility.
    if (speedAds) speedAds->InitADs();
    if (pointer) {
        sky::Tweens(scene()).KillTweensOf(*pointer);
        // Every showing sweeps from the same angle, wherever an interrupted sweep left the needle.
        pointer->localRotation = kNeedleFrom;
        sky::Tweens(scene())
            .LocalRotate(*pointer, kNeedleTo, kNeedleSeconds, sky::RotateMode::Beyond360)
            .SetEase(sky::Ease::InOutQuart);
    }
    // What the boost would bring over five, twenty and thirty-five minutes at today's rate; set as
    // the panel opens, not while it stays open.
    const Money perSecond = scene().Require<Wallet>("the wallet").ShownIncomePerSecond();
    // A rate of 10 per second gives 3000, 12000 and 21000 before formatting. The table holds
    // pointers to the references so that a label that is not set can be skipped.
    const std::pair<sky::Ref<sky::Text>*, long long> amounts[] = {{&textmoney1, 300}, {&textmoney2, 1200}, {&textmoney3, 2100}};
    for (auto [text, seconds] : amounts)
        if (*text) (*text)->text = (perSecond * Money::Of(seconds)).Display();
}

void SpeedxxBG::OnDisable() { GameManage::PanelHidden(object()); }

void SpeedxxBG::Update() {
    const std::int64_t left = Manager().slidertime;
    if (speedAds && speedAds->adsinitbool) speedAds->object().SetActive(adscount < kMaxAds && left <= kOfferUpTo);
    SetBuyable(BuyAvailable(scene().Require<Wallet>("the wallet").DiamondCount().count(), left));
    // A negative time leaves the label and bar at their last reading, but still reaches
    // BookAdvertisements, which treats it like zero.
    if (left >= 0) {
        if (slidertime) slidertime->text = TimeText(left);
        if (thisslider) thisslider->SetValue(static_cast<float>(left) / static_cast<float>(kBarSeconds));
    }
    BookAdvertisements(left);
}

// Runs on every Update, so the press effect, the tint and the click state change together as
// diamonds or time cross the limit. Each part may be absent.
void SpeedxxBG::SetBuyable(bool available) {
    if (sppedxxButtonclick) sppedxxButtonclick->SetEnabled(available);
    if (buttonclikimage) buttonclikimage->color = available ? sky::Color::White() : Unit(colorss);
    if (buttonclik) buttonclik->interactable = available;
}

// Each advertisement booked the window 150 s above the last; every time the countdown falls into a
// window below the booked one, one counted advertisement is released. Bought time moves the booking
// up and releases nothing.
void SpeedxxBG::BookAdvertisements(std::int64_t seconds) {
    if (seconds <= 0) {
        // With no time left there is nothing for the overlay to show, so time added earlier in
        // this showing no longer opens it on closing.
        boolspeedxxblackbg = false;
        // The booking goes with the count: a stale booking would release the next advertisement at
        // once and let a fourth stand ahead of the countdown.
        qujiantime = 0;
        if (adscount != 0) {
            adscount = 0;
            SaveAdscount();
        }
        return;
    }
    if (seconds > kBarSeconds) return;
    // Adding one less than the step makes the integer division round up. With a 150 s step, 301
    // gives 450 / 150 = 3 and so 450, while 300 gives 449 / 150 = 2 and so 300.
    const auto upper = static_cast<std::int32_t>((seconds + kStep - 1) / kStep * kStep);
    // Most frames end here, so the store is written when the window changes and not on every
    // frame.
    if (upper == qujiantime) return;
    // With two counted and 600 booked, falling to 450 s leaves one. The test on the count keeps it
    // from going below zero when the time came from buying alone.
    if (adscount >= 1 && seconds < qujiantime) --adscount;
    SaveAdscount();
    qujiantime = upper;
}

void SpeedxxBG::SaveAdscount() { StoreOf(scene()).SetInt(kAdsCountKey, adscount); }

// Buttons ---------------------------------------------------------------------------------------------

void SpeedxxBG::AddTime() {
    SpeedxxManage& manage = Manager();
    manage.AddSlidertime(kStep);
    // The flag goes on with the grant itself, so the boost does not depend on when the countdown
    // next runs.
    manage.SetBoost(true);
    boolspeedxxblackbg = true;
}

void SpeedxxBG::PutinbuttonOnclick() {
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    // The button is disabled while it cannot buy; a click that still arrives buys nothing.
    if (!BuyAvailable(wallet.DiamondCount().count(), Manager().slidertime)) return;
    Record(scene(), "buy");
    // Payment comes before the ledger entry and the time, so a refused payment changes neither;
    // the click has already been recorded as a buy.
    if (!wallet.TryPay(Price::InDiamonds(Diamonds::Of(kPrice)))) return;
    ledger::SpentDiamonds("boost", kPrice);
    AddTime();
}

void SpeedxxBG::SpeedADSAwardOnclick() {
    Record(scene(), "ads");
    AddTime();
    // Raised by the same step as the time, which keeps the new time inside the booked window and
    // the advertisement just counted from being released by the next Update.
    qujiantime += static_cast<std::int32_t>(kStep);
    // Uses the range that Start reads the count back with.
    adscount = saved::AddWithin(adscount, 1, saved::kBoostAdsRange);
    SaveAdscount();
    StoreOf(scene()).SetString(saved::kAdWatchedDay, GameDay::TodayStamp(scene().Require<sky::Clock>("clock")));
}

void SpeedxxBG::TurnoffOnclick() {
    Record(scene(), "turnoff");
    GameManage& gm = scene().Require<GameManage>("the speed panel");
    if (auto* audio = scene().Service<AudioManage>()) audio->TurnoffButtonAudio();
    // What gets hidden is the parent of shopmoney, so both the reference and its parent are
    // checked first.
    if (gm.shopmoney && gm.shopmoney->parent() != nullptr) gm.shopmoney->parent()->SetActive(false);
    if (auto* levels = scene().Service<LevelManage>()) levels->object().SetActive(true);
    if (boolspeedxxblackbg) {
        if (speedxxblackbg) speedxxblackbg->object().SetActive(true);
        // Cleared once used, so a later closing without added time shows no overlay.
        boolspeedxxblackbg = false;
    }
    // Hiding the panel brings on OnDisable, which reports it hidden to GameManage, the counterpart
    // of the report made on showing.
    object().SetActive(false);
}
