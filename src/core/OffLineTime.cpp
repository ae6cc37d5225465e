#include "core/OffLineTime.h"

#include <stdexcept>
#include "core/SavedKeys.h"

#include "core/GameDay.h"
#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/store/Store.h"

namespace {

void Record(const sky::Scene& scene, std::string_view parameter) {
    RecordPlayerActions::Record(scene, "OffLine", sky::EventParams{{std::string(parameter), ""}});
}

}  // namespace

void OffLineTime::Start() {
    if (turnoff) turnoff->onClick.AddListener(*this, [this] { Collect(); });
}

// While shown the panel counts as open, so no gift box drops over it.
void OffLineTime::OnEnable() {
    GameManage::PanelShown(object());
}

void OffLineTime::OnDisable() {
    GameManage::PanelHidden(object());
}

// The tutorial must not be covered: while its root is shown the panel steps aside, uncollected.
void OffLineTime::Update() {
    const GameManage& gm = scene().Require<GameManage>("the offline panel");
    if (gm.processGuidance && gm.processGuidance->activeSelf()) object().SetActive(false);
}

// Offline earnings add to the balance only: the money earned in total counts what was earned while
// playing.
void OffLineTime::Pay(const Money& amount) {
    scene().Require<Wallet>("the wallet").EarnMoney(amount, Wallet::Earning::BalanceOnly);
    ledger::Earned(ledger::Currency::Money, "offline", amount);
}

void OffLineTime::Collect() {
    Record(scene(), "turnoff");
    Pay(offlinemoney);
    object().SetActive(false);
    // The scene sends a coin to the money counter from every airplane that earned meanwhile.
    scene().Require<GameManage>("the offline panel").offlineCollected.Invoke();
}

void OffLineTime::AdsAward() {
    Pay(offlinemoney * Money::Of(2));
    object().SetActive(false);
    Record(scene(), "awards");
    const sky::Clock* clock = scene().Service<sky::Clock>();
    sky::Store* store = scene().Service<sky::Store>();
    if (clock == nullptr || store == nullptr) throw std::logic_error("the offline panel needs the clock and the store");
    // Paid out in full: the time away is used up, and the day's advertisement task is done.
    store->SetString(saved::kLeftAt, GameDay::NowTimestamp(*clock));
    store->SetString(saved::kAdWatchedDay, GameDay::TodayStamp(*clock));
    scene().Require<GameManage>("the offline panel").offlineCollected.Invoke();
}
