/*
 * Shows the boost time left and adds 150 s steps to it, while the time itself stays in SpeedBoost.
 * Opening the panel readies the advertisement button, restarts the needle and fills the income
 * labels; Update then reads the time and derives the offers, the label, the bar and the
 * advertisement windows from it. A buy and an advertisement both add time through AddTime, which
 * also marks that closing should show the overlay. Of the two booking values only the count is
 * stored; the window is worked out again from the time.
 */
#include "boosts/SpeedPanel.h"

#include <cstdio>
#include "core/AudioPlayer.h"
#include "core/SavedValues.h"
#include "core/SavedKeys.h"
#include <stdexcept>

#include "boosts/SpeedAdButton.h"
#include "boosts/SpeedBoost.h"
#include "boosts/BoostTimeOverlay.h"
#include "boosts/SpeedBuyPress.h"
#include "core/GameDay.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "core/Money.h"
#include "core/ActionLog.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "presentation/ShopMoneyBar.h"
#include "platform/services/Clock.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "progression/PlayerLevel.h"

namespace {

constexpr const char* kAdsCountKey = "speedxxadscount";
constexpr float kNeedleFrom = 90;
constexpr float kNeedleTo = -90;
constexpr double kNeedleSeconds = 2;

void Record(const sky::Scene& scene, std::string_view parameter) {
    ActionLog::Record(scene, "speedxx", sky::EventParams{{std::string(parameter), ""}});
}

sky::Store& StoreOf(const sky::Scene& scene) { return scene.Require<sky::Store>("store"); }

// Two digits are a minimum, not a cut: 5 gives 05 and 120 gives 120. The buffer has room for the
// longest 64-bit number with its sign.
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

sky::Color Unit(sky::Color c) { return {c.r / 255, c.g / 255, c.b / 255, c.a / 255}; }

}  // namespace

// Formats ---------------------------------------------------------------------------------------------

std::string SpeedPanel::TimeText(std::int64_t seconds) {
    // 3725 s splits into 0 days, 1 hour, 2 minutes and 5 seconds and reads 01:02:05. At 86400 s
    // the days lead, so the zero hours stay: 01:00:00:00.
    const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
    if (days != 0) return TwoDigits({days, hours, minutes, secs});
    if (hours != 0) return TwoDigits({hours, minutes, secs});
    return TwoDigits({minutes, secs});
}

std::string SpeedPanel::MinutesSeconds(std::int64_t seconds) { return TwoDigits({seconds / 60 % 60, seconds % 60}); }

bool SpeedPanel::BuyAvailable(std::int32_t jewel, std::int64_t seconds) { return jewel >= kPrice && seconds <= kOfferUpTo; }

// Lifecycle -------------------------------------------------------------------------------------------

SpeedBoost& SpeedPanel::Manager() {
    // Looked up again whenever the reference is empty, so Update and the buttons do not depend on
    // Start having found it.
    if (!speedBoost) speedBoost = scene().Service<SpeedBoost>();
    if (!speedBoost) throw std::logic_error("the speed panel needs the speed button");
    return *speedBoost;
}

void SpeedPanel::Start() {
    GameManager& gm = scene().Require<GameManager>("the speed panel");
    speedBoost = scene().Service<SpeedBoost>();
    if (!boostTimeOverlay && gm.panelRoot) {
        sky::Object& overlay = scene().resources().Instantiate(kOverlayTemplate, gm.panelRoot.get());
        boostTimeOverlay = overlay.GetComponent<BoostTimeOverlay>();
        if (!boostTimeOverlay) throw std::logic_error("the speed overlay template carries no Speedxxblackbg");
    }
    if (confirmButton) {
        buyButtonImage = confirmButton->GetComponent<sky::Image>();
        buyButton = confirmButton->GetComponent<sky::Button>();
        buyPress = confirmButton->GetComponent<SpeedBuyPress>();
    }
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { OnCloseClicked(); });
    if (buyButton) buyButton->onClick.AddListener(*this, [this] { OnConfirmClicked(); });
    // The window is not read back. It starts at 0, so the first booking after a restart sets the
    // window without releasing a restored advertisement.
    saved::SavedReader read(StoreOf(scene()), [this](std::string_view line) { scene().Log(line); });
    adCount = read.Int(kAdsCountKey, 0, saved::kBoostAdsRange);
}

void SpeedPanel::OnEnable() {
    GameManager::PanelShown(object());
    if (adButton2) adButton2->StartAds();
    if (pointer) {
        // Reopening within the two seconds of the sweep would otherwise leave the old tween moving
        // the needle along with the new one.
        sky::Tweens(scene()).KillTweensOf(*pointer);
        pointer->localRotation = kNeedleFrom;
        sky::Tweens(scene())
            .LocalRotate(*pointer, kNeedleTo, kNeedleSeconds, sky::RotateMode::Beyond360)
            .SetEase(sky::Ease::InOutQuart);
    }
    // What the boost would bring over five, twenty and thirty-five minutes at today's rate; set as
    // the panel opens, not while it stays open.
    const Money perSecond = scene().Require<Wallet>("the wallet").ShownIncomePerSecond();
    const std::pair<sky::Ref<sky::Text>*, long long> amounts[] = {{&priceText1, 300}, {&priceText2, 1200}, {&priceText3, 2100}};
    for (auto [text, seconds] : amounts)
        if (*text) (*text)->text = (perSecond * Money::Of(seconds)).Display();
}

void SpeedPanel::OnDisable() { GameManager::PanelHidden(object()); }

void SpeedPanel::Update() {
    const std::int64_t left = Manager().slidertime;
    // adsStarted keeps the button hidden when StartAds found no advertisement ready; without that
    // test this line would show it again. Diamonds play no part: with two counted it shows at 1050
    // s and hides at 1051 s.
    if (adButton2 && adButton2->adsStarted) adButton2->object().SetActive(adCount < kMaxAds && left <= kOfferUpTo);
    SetBuyable(BuyAvailable(scene().Require<Wallet>("the wallet").DiamondCount().count(), left));
    if (left >= 0) {
        if (slidertime) slidertime->text = TimeText(left);
        if (progressSlider) progressSlider->SetValue(static_cast<float>(left) / static_cast<float>(kBarSeconds));
    }
    BookAdvertisements(left);
}

void SpeedPanel::SetBuyable(bool available) {
    if (buyPress) buyPress->SetEnabled(available);
    if (buyButtonImage) buyButtonImage->color = available ? sky::Color::White() : Unit(unavailableTint);
    if (buyButton) buyButton->interactable = available;
}

// Each advertisement booked the window 150 s above the last; every time the countdown falls into a
// window below the booked one, one counted advertisement is released. Bought time moves the booking
// up and releases nothing.
void SpeedPanel::BookAdvertisements(std::int64_t seconds) {
    if (seconds <= 0) {
        showOverlayOnClose = false;
        // The booking goes with the count: a stale booking would release the next advertisement at
        // once and let a fourth stand ahead of the countdown.
        bookedUpTo = 0;
        // The test keeps a panel standing at zero from writing to the store on every frame.
        if (adCount != 0) {
            adCount = 0;
            SaveAdCount();
        }
        return;
    }
    // Above 1200 s the window and the count stay as they are until the countdown is back within
    // the bar's range.
    if (seconds > kBarSeconds) return;
    // Rounds up to the window's upper bound, which belongs to the window: 290 and 300 both give
    // 300, 301 gives 450.
    const auto upper = static_cast<std::int32_t>((seconds + kStep - 1) / kStep * kStep);
    if (upper == bookedUpTo) return;
    // Booked at 450 with one counted, reaching 300 s gives a new window and 300 < 450, so the
    // count drops to 0. On a buy from 290 to 440 s the booking is still 300, and 440 < 300 fails.
    if (adCount >= 1 && seconds < bookedUpTo) --adCount;
    SaveAdCount();
    bookedUpTo = upper;
}

void SpeedPanel::SaveAdCount() { StoreOf(scene()).SetInt(kAdsCountKey, adCount); }

// Buttons ---------------------------------------------------------------------------------------------

void SpeedPanel::AddTime() {
    SpeedBoost& boost = Manager();
    boost.AddBoostTime(kStep);
    // Turns the flag on at once instead of waiting for the countdown to start on a later frame.
    boost.SetBoost(true);
    showOverlayOnClose = true;
}

void SpeedPanel::OnConfirmClicked() {
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    // The button is disabled while it cannot buy; a click that still arrives buys nothing.
    if (!BuyAvailable(wallet.DiamondCount().count(), Manager().slidertime)) return;
    // Recorded before the payment, so a buy the wallet then refuses is recorded too; the ledger
    // entry and the time follow only a successful payment.
    Record(scene(), "buy");
    if (!wallet.TryPay(Price::InDiamonds(Diamonds::Of(kPrice)))) return;
    ledger::SpentDiamonds(scene(), "boost", kPrice);
    AddTime();
}

void SpeedPanel::OnAdClicked() {
    Record(scene(), "ads");
    AddTime();
    // The booking moves with the time, so 290 s booked at 300 becomes 440 s booked at 450 and the
    // next Update finds its window already booked.
    bookedUpTo += static_cast<std::int32_t>(kStep);
    adCount = saved::AddWithin(adCount, 1, saved::kBoostAdsRange);
    SaveAdCount();
    StoreOf(scene()).SetString(saved::kAdWatchedDay, GameDay::TodayStamp(scene().Require<sky::Clock>("clock")));
}

void SpeedPanel::OnCloseClicked() {
    Record(scene(), "turnoff");
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayCloseButton();
    // Undoes what the speed button did on opening: it showed this bar and hid the level object.
    if (auto* bar = scene().Service<ShopMoneyBar>()) bar->Show(false);
    if (auto* levels = scene().Service<PlayerLevel>()) levels->object().SetActive(true);
    if (showOverlayOnClose) {
        if (boostTimeOverlay) boostTimeOverlay->object().SetActive(true);
        showOverlayOnClose = false;
    }
    object().SetActive(false);
}
