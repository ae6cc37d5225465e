/*
 * Sells packs of money for diamonds, each worth a fixed number of seconds of the player's income.
 * OnEnable works the amounts out and writes them on the labels, and Buy reads the same labels
 * back, so a label is both the display and the stored amount. Each frame Update tests every price
 * against the diamonds and switches the pack's buttons. Packs are numbered from 1 and the price
 * and seconds tables from 0, hence the pack - 1 throughout.
 */
#include "shops/ThewholetimeshopBG.h"

#include <string>

#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/MoneySystem.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "shops/JewelManage.h"
#include "shops/PutinButton.h"
#include "shops/ShopMoneyDisplay.h"

namespace {

// Channels run from 0 to 1 here, so an alpha of 150 out of 255 is written as about 0.59.
constexpr sky::Color kUnaffordable{0, 0, 0, 150.0f / 255.0f};

// The action is passed as a parameter name, so buying pack 2 is recorded as "shop2". Without a
// recorder the call does nothing.
void Record(const std::string& what) {
    if (RecordPlayerActions::instance != nullptr)
        RecordPlayerActions::instance->RecordOperationSequence("Thewholetimeshop", sky::EventParams{{what, ""}});
}

}  // namespace

// Any number other than 1 or 2 gives the third pack, so callers must keep to 1 to kPacks. The
// amount refers to the label field itself, which lets OnEnable and Buy go on using it after the
// returned PackParts is gone.
ThewholetimeshopBG::PackParts ThewholetimeshopBG::Parts(int pack) {
    switch (pack) {
        case 1: return {shop1, shop11, shopmoney1Text};
        case 2: return {shop2, shop22, shopmoney2Text};
        default: return {shop3, shop33, shopmoney3Text};
    }
}

void ThewholetimeshopBG::Start() {
    if (turnoff) turnoff->onClick.AddListener(*this, [this] { TurnoffOnclick(); });
    for (int pack = 1; pack <= kPacks; ++pack) {
        const PackParts parts = Parts(pack);
        if (parts.buy) {
            // The pack number is captured by value: each button keeps its own, while a reference
            // would outlive the loop variable.
            parts.buy->onClick.AddListener(*this, [this, pack] { Buy(pack); });
            if (sky::Object* label = parts.buy->object().FindChild("Text"))
                if (auto* text = label->GetComponent<sky::Text>()) text->text = std::to_string(kPrices[pack - 1]);
        }
        if (parts.topUp) parts.topUp->onClick.AddListener(*this, [this] { OpenIAP(); });
    }
}

// The amounts are fixed at each showing from the money per second of that moment.
void ThewholetimeshopBG::OnEnable() {
    GameManage::PanelShown(object());
    const GameManage& gm = GameManage::Instance("the diamond shop");
    // The multiplication works on strings, and GetstringMoney then gives the display form that Buy
    // parses with Money::Display. If income rises while the panel is open, the amounts stay as
    // they are until the next showing.
    const std::string rate = MoneySystem::GetnumberMoney(gm.moneySec);
    for (int pack = 1; pack <= kPacks; ++pack)
        if (sky::Ref<sky::Text>& amount = Parts(pack).amount)
            amount->text =
                MoneySystem::GetstringMoney(MoneySystem::MULString(rate, std::to_string(kSeconds[pack - 1])));
}

void ThewholetimeshopBG::OnDisable() { GameManage::PanelHidden(object()); }

void ThewholetimeshopBG::Update() { IFMonryenough(); }

// Runs every frame and once more at the end of Buy, so the buttons follow the new diamond count
// without waiting for the next frame.
void ThewholetimeshopBG::IFMonryenough() {
    const GameManage& gm = GameManage::Instance("the diamond shop");
    for (int pack = 1; pack <= kPacks; ++pack) {
        const PackParts parts = Parts(pack);
        const bool affordable = gm.CanAffordJewel(kPrices[pack - 1]);
        if (parts.buy) {
            sky::Object& button = parts.buy->object();
            if (auto* press = button.GetComponent<PutinButton>()) press->SetEnabled(affordable);
            parts.buy->interactable = affordable;
            if (auto* image = button.GetComponent<sky::Image>())
                image->color = affordable ? sky::Color::White() : kUnaffordable;
        }
        // The top-up button shows only while the diamonds do not cover this pack, so each pack
        // offers either a working buy button or a way to get diamonds.
        if (parts.topUp) parts.topUp->object().SetActive(!affordable);
    }
}

void ThewholetimeshopBG::Buy(int pack) {
    GameManage& gm = GameManage::Instance("the diamond shop");
    const std::int32_t price = kPrices[pack - 1];
    // As the disabled button shows: nothing happens without the diamonds.
    if (!gm.CanAffordJewel(price)) return;
    Record("shop" + std::to_string(pack));
    const sky::Ref<sky::Text>& amount = Parts(pack).amount;
    // What the pack shows is what it gives: the shown amount, read back into digits.
    gm.EarnMoney(Money::Display(amount ? amount->text : "0"), GameManage::Earning::BalanceOnly,
                 GameManage::Showing::AtOnce);
    ledger::Earned(ledger::Currency::Money, "diamond_shop", Money::Display(amount ? amount->text : "0"));
    // The diamonds enter the ledger only when SpendJewel reports that they were taken.
    if (gm.SpendJewel(price)) ledger::SpentDiamonds("diamond_shop", price);
    IFMonryenough();
}

void ThewholetimeshopBG::OpenIAP() {
    const GameManage& gm = GameManage::Instance("the diamond shop");
    if (gm.jewelManage) gm.jewelManage->ShowPacks();
}

void ThewholetimeshopBG::TurnoffOnclick() {
    Record("turnoff");
    GameManage& gm = GameManage::Instance("the diamond shop");
    if (gm.audioManage) gm.audioManage->TurnoffButtonAudio();
    // Undoes the ShowShopMoneyDisplay call made when the shop was opened. The panel is hidden and
    // not destroyed, so the next opening reuses it.
    ShowShopMoneyDisplay(gm, false);
    object().SetActive(false);
}
