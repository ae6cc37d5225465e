/*
 * Sells amounts of money for diamonds. Each showing works out the amounts from the current income
 * and stores them in packMoney_, which both the labels and Buy use, so a change of income while
 * the panel is open does not alter the offer. Update keeps the buttons in step with the wallet,
 * and Buy asks the wallet again before it takes the diamonds and credits the money. OnEnable must
 * have run before a purchase, as packMoney_ holds default values until then.
 */
#include "shops/DiamondShopPanel.h"

#include <string>

#include "core/AudioPlayer.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "core/MoneySystem.h"
#include "core/ActionLog.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "shops/DiamondCounter.h"
#include "shops/PressFeedback.h"
#include "shops/ShopMoneyDisplay.h"

namespace {

constexpr sky::Color kUnaffordable{0, 0, 0, 150.0f / 255.0f};

void Record(const sky::Scene& scene, const std::string& what) {
    ActionLog::Record(scene, "Thewholetimeshop", sky::EventParams{{what, ""}});
}

}  // namespace

// Gathers references to one pack's widgets so that loops can treat the packs alike. A number other
// than 1 or 2 gives the widgets of pack 3.
DiamondShopPanel::PackParts DiamondShopPanel::Parts(int pack) {
    switch (pack) {
        case 1: return {pack1Button, pack1TopUp, pack1Amount};
        case 2: return {pack2Button, pack2TopUp, pack2Amount};
        default: return {pack3Button, pack3TopUp, pack3Amount};
    }
}

void DiamondShopPanel::Start() {
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { OnCloseClicked(); });
    for (int pack = 1; pack <= kPacks; ++pack) {
        const PackParts parts = Parts(pack);
        if (parts.buy) {
            // pack is captured by value, because the loop variable is gone by the time of a tap.
            parts.buy->onClick.AddListener(*this, [this, pack] { Buy(pack); });
            if (sky::Object* label = parts.buy->object().FindChild("Text"))
                if (auto* text = label->GetComponent<sky::Text>()) text->text = std::to_string(kPrices[pack - 1]);
        }
        if (parts.topUp) parts.topUp->onClick.AddListener(*this, [this] { OpenDiamondPacks(); });
    }
}

// The amounts are fixed at each showing from the money per second of that moment.
void DiamondShopPanel::OnEnable() {
    GameManager::PanelShown(object());
    const Money rate = scene().Require<Wallet>("the wallet").ShownIncomePerSecond();
    for (int pack = 1; pack <= kPacks; ++pack) {
        // A pack gives what it shows.
        Money& given = packMoney_[static_cast<std::size_t>(pack - 1)];
        // At a rate of 10 per second, pack 1 comes to 10 * 14400 = 144000 before AsShown is
        // applied.
        given = (rate * Money::Of(kSeconds[static_cast<std::size_t>(pack - 1)])).AsShown();
        // Parts returns a temporary, but its amount refers to the panel's own member, so this
        // reference does not dangle.
        if (sky::Ref<sky::Text>& amount = Parts(pack).amount) amount->text = given.Display();
    }
}

void DiamondShopPanel::OnDisable() { GameManager::PanelHidden(object()); }

void DiamondShopPanel::Update() { ShowAffordablePacks(); }

void DiamondShopPanel::ShowAffordablePacks() {
    const Wallet& wallet = scene().Require<Wallet>("the wallet");
    for (int pack = 1; pack <= kPacks; ++pack) {
        const PackParts parts = Parts(pack);
        const bool affordable = wallet.CanPay(Price::InDiamonds(Diamonds::Of(kPrices[pack - 1])));
        if (parts.buy) {
            sky::Object& button = parts.buy->object();
            if (auto* press = button.GetComponent<PressFeedback>()) press->SetEnabled(affordable);
            parts.buy->interactable = affordable;
            if (auto* image = button.GetComponent<sky::Image>())
                image->color = affordable ? sky::Color::White() : kUnaffordable;
        }
        // With 100 diamonds, packs 1 and 2 can be bought and only pack 3 shows its top-up button.
        if (parts.topUp) parts.topUp->object().SetActive(!affordable);
    }
}

void DiamondShopPanel::Buy(int pack) {
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    const Price price = Price::InDiamonds(Diamonds::Of(kPrices[static_cast<std::size_t>(pack - 1)]));
    // As the disabled button shows: nothing happens without the diamonds.
    if (!wallet.CanPay(price)) return;
    Record(scene(), "shop" + std::to_string(pack));
    // This is the payment itself; the money is credited only after it has succeeded.
    if (!wallet.TryPay(price)) return;
    ledger::SpentDiamonds(scene(), "diamond_shop", price.diamonds().count());
    const Money& given = packMoney_[static_cast<std::size_t>(pack - 1)];
    wallet.EarnMoney(given, Wallet::Earning::BalanceOnly, Wallet::Showing::AtOnce);
    ledger::Earned(scene(), ledger::Currency::Money, "diamond_shop", given);
    // Refreshes the buttons with the reduced diamonds now instead of at the next Update.
    ShowAffordablePacks();
}

void DiamondShopPanel::OpenDiamondPacks() {
    if (auto* diamonds = scene().Service<DiamondCounter>()) diamonds->ShowPacks();
}

void DiamondShopPanel::OnCloseClicked() {
    Record(scene(), "turnoff");
    GameManager& gm = scene().Require<GameManager>("the diamond shop");
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayCloseButton();
    ShowShopMoneyDisplay(gm, false);
    object().SetActive(false);
}
