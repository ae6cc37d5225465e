#include "core/OfflineEarnings.h"

#include <algorithm>
#include <cstdint>

#include "core/ActionLog.h"
#include "core/GameDay.h"
#include "core/Money.h"
#include "core/OfflineEarningsPanel.h"
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "core/StartPage.h"
#include "core/Tuning.h"
#include "core/Wallet.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"

namespace {

constexpr double kReturnCheckSeconds = 2;
// The time away must exceed a minute to count, and counts for at most four hours (tuning: offline.cap).
constexpr std::int64_t kMinAwaySeconds = 60;

sky::Store& StoreOf(const sky::Scene& scene) {
    return scene.Require<sky::Store>("store");
}

const sky::Clock& ClockOf(const sky::Scene& scene) {
    return scene.Require<sky::Clock>("clock");
}

}  // namespace

void OfflineEarnings::Awake() { waitingForStartPage_ = false; }

void OfflineEarnings::OnDestroy() { scene().Withdraw(*this); }

void OfflineEarnings::OnAppPause(bool paused) {
    ActionLog* actions = scene().Service<ActionLog>();
    const sky::Clock& clock = ClockOf(scene());
    if (paused) {
        if (actions != nullptr) actions->RecordAction("GameBackground");
        StoreOf(scene()).SetString(saved::kLeftAt, GameDay::NowTimestamp(clock));
        return;
    }
    if (actions != nullptr) actions->RecordAction("Back In The Game");
    // Read back at the saved timestamp's resolution, so that a minute away is a minute to the second.
    returnedAt_ = sky::ParseTimestamp(GameDay::NowTimestamp(clock));
    Invoke("CheckTimeAway", kReturnCheckSeconds, [this] { CheckTimeAway(); });
}

void OfflineEarnings::CheckTimeAway() {
    if (!StoreOf(scene()).HasKey(saved::kLeftAt)) return;
    // Nothing may open under the start page: it offers the earnings itself when it goes.
    if (const auto* startPage = scene().Service<StartPage>(); startPage && startPage->object().ActiveInHierarchy()) {
        waitingForStartPage_ = true;
        return;
    }
    Offer();
}

void OfflineEarnings::StartPageWent() {
    if (!waitingForStartPage_) return;
    waitingForStartPage_ = false;  // offered once
    Offer();
}

void OfflineEarnings::Offer() {
    const Money rate = scene().Require<Wallet>("the wallet").ShownIncomePerSecond();
    if (rate.IsZero()) return;  // nothing was flying
    // Never left, or a moment that cannot be read (logged): nothing to offer.
    saved::SavedReader read(StoreOf(scene()), [this](std::string_view line) { scene().Log(line); });
    const std::optional<sky::CivilTime> left = read.Timestamp(saved::kLeftAt);
    if (!left) return;
    const sky::CivilTime back = returnedAt_ ? *returnedAt_ : ClockOf(scene()).LocalNow();
    // Whole seconds between two readings of any year, so no clock jump can overflow.
    const std::int64_t away = sky::SecondsBetween(*left, back);
    // Also true for a clock set back.
    if (away <= kMinAwaySeconds) return;
    const std::int64_t seconds = std::min(away, TuningOf(scene()).offlineCapSeconds);
    OfflineEarningsPanel& panel = scene().Require<OfflineEarningsPanel>("the offline panel");
    // Offered as far as it is shown.
    panel.offlineAmount = (rate * Money::Of(seconds)).AsShown();
    panel.amountText->text = "+ " + panel.offlineAmount.Display();
    panel.object().SetActive(true);
}
