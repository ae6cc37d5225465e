/*
 * Shows a level-up and pays its reward in two separate steps. ShowLevel fills the texts, keeps the
 * level, the slot flag and the income, and queues the panel; Close later pays from those kept
 * values. ShowLevel therefore has to run before Close, and after the player's record has been
 * raised.
 */
#include "progression/LevelUpReward.h"

#include <stdexcept>

#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/MoneySystem.h"
#include "core/Strings.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarSlots.h"
#include "hangar/AirplaneCatalogue.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "presentation/Flash.h"

void LevelUpReward::Start() {
    if (closeButton)
        closeButton->onClick.AddListener(*this, [this] { Close(); });
}

void LevelUpReward::OnEnable() {
    GameManager::PanelShown(object());
}

void LevelUpReward::OnDisable() {
    GameManager::PanelHidden(object());
}

void LevelUpReward::ShowLevel(bool isopen, std::int32_t newlevel) {
    GameManager& gm = scene().Require<GameManager>("the level-up panel");
    if (newSlot) newSlot->SetActive(isopen);
    shownLevel_ = newlevel;
    opensSlot_ = isopen;
    // The player's record holds the new level already.
    incomeText = AirplaneCatalogue::IncomeFigure(scene().Require<PlayerProgress>("the player's record").Level(), TuningOf(scene()));
    if (level) level->text = std::to_string(newlevel);
    const Strings& strings = StringsOf(*this);
    if (jewel) jewel->text = strings.Format(TextId::Amount, {std::to_string(kJewelReward)});
    if (money) money->text = strings.Format(TextId::Amount, {incomeText});
    gm.openPanels.Add(object());
}

void LevelUpReward::Close() {
    GameManager& gm = scene().Require<GameManager>("the level-up panel");
    gm.OpenPanel(object());
    object().SetActive(false);
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    wallet.EarnDiamonds(Diamonds::Of(kJewelReward));
    // Read back from the text on the panel, so the player gets the amount shown even if the
    // catalogue income has changed since.
    wallet.EarnMoney(Money::Display(incomeText));
    // The ledger records the same two amounts the wallet has just received; change both pairs
    // together.
    ledger::EarnedDiamonds(scene(), "level_up", kJewelReward);
    ledger::Earned(scene(), ledger::Currency::Money, "level_up", Money::Display(incomeText));
    if (opensSlot_) SparkleNewSlot();
}

void LevelUpReward::SparkleNewSlot() const {
    sky::Resources& resources = scene().resources();
    if (!scene().Service<HangarSlots>() || !resources.HasTemplate(Flash::kNewSlotTemplate)) return;
    const auto& slots = scene().Service<HangarSlots>()->slotList;
    // OpenSlots gives a count and the list starts at 0: with 5 open slots the newest is at index
    // 4.
    const int index = HangarSlots::OpenSlots(shownLevel_) - 1;
    // A count of zero, or one beyond the list, has no slot to decorate.
    if (index < 0 || index >= static_cast<int>(slots.size()) || !slots[index]) return;
    sky::Object& slot = slots[index]->object();
    if (slot.ActiveInHierarchy()) resources.Instantiate(Flash::kNewSlotTemplate, &slot).anchoredPosition = {0, 0};
}
