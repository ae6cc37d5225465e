/*
 * Shows a newly reached level with its diamond and money reward, and pays both when the panel
 * closes, not when it opens. SetOpenLevelup stores the level, the slot flag and the money text
 * that Close later reads, so it has to run before the close.
 */
#include "progression/levelupUser.h"

#include <stdexcept>

#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/MoneySystem.h"
#include "core/Strings.h"
#include "hangar/AirplaneGrid.h"
#include "hangar/Gridmanage.h"
#include "hangar/ResourcesAirplane.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "presentation/Flash.h"

void levelupUser::Start() {
    if (turnoff)
        turnoff->onClick.AddListener(*this, [this] { Close(); });
}

void levelupUser::OnEnable() {
    GameManage::PanelShown(object());
}

void levelupUser::OnDisable() {
    GameManage::PanelHidden(object());
}

void levelupUser::SetOpenLevelup(bool isopen, std::int32_t newlevel) {
    GameManage& gm = scene().Require<GameManage>("the level-up panel");
    if (airplaneGird) airplaneGird->SetActive(isopen);
    shownLevel_ = newlevel;
    opensSlot_ = isopen;
    // The player's record holds the new level already.
    strmoney = ResourcesAirplane::Getstringmoney(scene().Require<PlayerProgress>("the player's record").Level());
    if (level) level->text = std::to_string(newlevel);
    const Strings& strings = StringsOf(*this);
    if (jewel) jewel->text = strings.Format(TextId::Amount, {std::to_string(kJewelReward)});
    if (money) money->text = strings.Format(TextId::Amount, {strmoney});
    gm.openlistobjs.Add(object());
}

void levelupUser::Close() {
    GameManage& gm = scene().Require<GameManage>("the level-up panel");
    gm.OpenListway(object());
    object().SetActive(false);
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    wallet.EarnDiamonds(Diamonds::Of(kJewelReward));
    wallet.EarnMoney(Money::Display(strmoney));
    ledger::EarnedDiamonds("level_up", kJewelReward);
    ledger::Earned(ledger::Currency::Money, "level_up", Money::Display(strmoney));
    if (opensSlot_) SparkleNewSlot();
}

// Purely visual, and run after the reward is paid: each early return skips the effect and costs
// the player nothing.
void levelupUser::SparkleNewSlot() const {
    sky::Resources& resources = scene().resources();
    if (!scene().Service<Gridmanage>() || !resources.HasTemplate(Flash::kNewSlotTemplate)) return;
    const auto& slots = scene().Service<Gridmanage>()->airplaneGrids;
    // The newest slot is the last open one: with 5 open slots the index is 4. No open slots gives
    // -1, which the next check rejects, as it does an index past the end of the list.
    const int index = Gridmanage::OpenSlots(shownLevel_) - 1;
    if (index < 0 || index >= static_cast<int>(slots.size()) || !slots[index]) return;
    sky::Object& slot = slots[index]->object();
    if (slot.ActiveInHierarchy()) resources.Instantiate(Flash::kNewSlotTemplate, &slot).anchoredPosition = {0, 0};
}
