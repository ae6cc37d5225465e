#include "core/OfflineEarningsPanel.h"

#include <stdexcept>
#include "core/SavedKeys.h"

#include "core/GameDay.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/OfflineEarnings.h"
#include "core/TutorialDim.h"
#include "core/Wallet.h"
#include "core/ActionLog.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/store/Store.h"

namespace {

void Record(const sky::Scene& scene, std::string_view parameter) {
    ActionLog::Record(scene, "OffLine", sky::EventParams{{std::string(parameter), ""}});
}

}  // namespace

void OfflineEarningsPanel::Start() {
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { Collect(); });
}

// While shown the panel counts as open, so no gift box drops over it.
void OfflineEarningsPanel::OnEnable() {
    GameManager::PanelShown(object());
}

void OfflineEarningsPanel::OnDisable() {
    GameManager::PanelHidden(object());
}

// The tutorial must not be covered: while its root is shown the panel steps aside, uncollected.
void OfflineEarningsPanel::Update() {
    if (TutorialDim::StepShown(scene())) object().SetActive(false);
}

// Offline earnings add to the balance only: the money earned in total counts what was earned while
// playing.
void OfflineEarningsPanel::Pay(const Money& amount) {
    scene().Require<Wallet>("the wallet").EarnMoney(amount, Wallet::Earning::BalanceOnly);
    ledger::Earned(scene(), ledger::Currency::Money, "offline", amount);
}

void OfflineEarningsPanel::Collect() {
    Record(scene(), "turnoff");
    Pay(offlineAmount);
    object().SetActive(false);
    // The scene sends a coin to the money counter from every airplane that earned meanwhile.
    scene().Require<OfflineEarnings>("the offline earnings").collected.Invoke();
}

void OfflineEarningsPanel::PayTwice() {
    Pay(offlineAmount * Money::Of(2));
    object().SetActive(false);
    Record(scene(), "awards");
    const sky::Clock* clock = scene().Service<sky::Clock>();
    sky::Store* store = scene().Service<sky::Store>();
    if (clock == nullptr || store == nullptr) throw std::logic_error("the offline panel needs the clock and the store");
    // Paid out in full: the time away is used up, and the day's advertisement task is done.
    store->SetString(saved::kLeftAt, GameDay::NowTimestamp(*clock));
    store->SetString(saved::kAdWatchedDay, GameDay::TodayStamp(*clock));
    scene().Require<OfflineEarnings>("the offline earnings").collected.Invoke();
}
