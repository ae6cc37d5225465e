#include "shops/UpgradeBuyButton.h"

#include <stdexcept>

#include "core/EconomyLedger.h"
#include "core/Popups.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"
#include "progression/PlayerLevel.h"
#include "progression/PlayerInfo.h"
#include "shops/QuickBuyButton.h"
#include "shops/AirplaneShopRow.h"
#include "shops/ShopPanel.h"
#include "shops/ShopButton.h"
#include "shops/UpgradeShopRow.h"

namespace {

constexpr sky::Color kUnaffordable{0, 0, 0, 150.0f / 255.0f};

// Every airplane row takes the new discount: its badge, its price from the undiscounted price
// (rounded down), saved; then the quick buy offers at the new price.
void Reprice(const sky::Scene& scene) {
    if (const ShopButton* manage = scene.Service<ShopButton>(); manage != nullptr && manage->shopPanel)
        if (auto* shop = manage->shopPanel->GetComponent<ShopPanel>(); shop != nullptr && shop->airplaneRowsRoot)
            for (sky::Object* child : shop->airplaneRowsRoot->children())
                if (auto* row = child->GetComponent<AirplaneShopRow>()) {
                    row->ShowDiscountBadge();
                    row->ApplyDiscount();
                    row->SavePrice();
                }
    if (auto* quick = scene.Service<QuickBuyButton>()) quick->RefreshOffer();
}

// The player panel shows the step just bought at once, on the button of its ladder.
void ShowOnPlayerPanel(const sky::Scene& scene, const UpgradeShopRow& row, bool earnings) {
    const PlayerLevel* levels = scene.Service<PlayerLevel>();
    if (levels == nullptr || !levels->playerInfoPanel) return;
    auto* panel = levels->playerInfoPanel->GetComponent<PlayerInfo>();
    if (panel == nullptr) return;
    if (sky::Button* up = earnings ? panel->earningsUpgradeButton.get() : panel->discountUpgradeButton.get()) PlayerInfo::ShowUpgrade(*up, row);
}

}  // namespace

void UpgradeBuyButton::Start() {
    restScale = object().localScale;
    upgradeRow = object().GetComponentInParent<UpgradeShopRow>();
    if (!upgradeRow) throw std::logic_error("'" + object().name() + "' stands in no upgrade row");
    if (auto* b = object().GetComponent<sky::Button>())
        b->onClick.AddListener(*this, [this] { OnBuyClicked(); });
}

bool UpgradeBuyButton::Affordable() const {
    if (!upgradeRow || upgradeRow->price.empty()) return false;
    return scene().Require<Wallet>("the wallet").CanPay(Price::InStars(Money::Display(upgradeRow->price)));
}

void UpgradeBuyButton::Update() {
    if (auto* image = object().GetComponent<sky::Image>()) image->color = Affordable() ? sky::Color::White() : kUnaffordable;
}

void UpgradeBuyButton::OnPointerDown(const sky::PointerEvent&) {
    if (Affordable()) press_.Down(object(), restScale);
}

void UpgradeBuyButton::OnPointerUp(const sky::PointerEvent&) {
    if (Affordable()) press_.Up(object(), restScale);
}

void UpgradeBuyButton::OnBuyClicked() {
    if (!upgradeRow) return;
    UpgradeShopRow& row = *upgradeRow;
    if (UpgradeShopRow::StepOf(row.upgradeKind) == nullptr || !row.attributesTaken) return;
    // Not enough stars: nothing, and no message (the tint says it). The stars and what they buy
    // change together.
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    if (!wallet.TryPay(Price::InStars(Money::Display(row.price)))) return;
    ledger::Spent(scene(), ledger::Currency::Stars, "upgrades", Money::Display(row.price));
    if (IsDiscount(row.upgradeKind)) {
        wallet.BuyDiscountStep(row.stepNumber, row.multiplier);
        ShowOnPlayerPanel(scene(), row, false);
        Reprice(scene());
    } else if (IsEarnings(row.upgradeKind)) {
        // The wheel's bonus stays on top of the step's.
        wallet.BuyEarningsStep(row.stepNumber, row.multiplier);
        ShowOnPlayerPanel(scene(), row, true);
    }
    scene().Require<Popups>("the popups").ShowText(StringsOf(*this).Get(TextId::BuySuccess));
    object().SetActive(false);
    if (row.boughtMark) row.boughtMark->SetActive(true);
    // The ladder's next step is for sale at once (the rows keep their places until the tab opens
    // again).
    if (sky::Object* list = row.object().parent())
        for (sky::Object* child : list->children())
            if (auto* other = child->GetComponent<UpgradeShopRow>()) other->ShowState(/*reorder=*/false);
}
