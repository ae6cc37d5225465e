#include "shops/ShopOthersGirdButton.h"

#include <stdexcept>

#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"
#include "progression/LevelManage.h"
#include "progression/PlayerInfo.h"
#include "shops/MaininterfaceShop.h"
#include "shops/ShopAirplaneGird.h"
#include "shops/ShopBG.h"
#include "shops/ShopManage.h"
#include "shops/ShopOthersGird.h"

namespace {

constexpr sky::Color kUnaffordable{0, 0, 0, 150.0f / 255.0f};

// Every airplane row takes the new discount: its badge, its price from the undiscounted price
// (rounded down), saved; then the quick buy offers at the new price.
void Reprice(const sky::Scene& scene) {
    if (const ShopManage* manage = scene.Service<ShopManage>(); manage != nullptr && manage->shopBG)
        if (auto* shop = manage->shopBG->GetComponent<ShopBG>(); shop != nullptr && shop->planesCounts)
            for (sky::Object* child : shop->planesCounts->children())
                if (auto* row = child->GetComponent<ShopAirplaneGird>()) {
                    row->SetjiangjiaSprite();
                    row->GetdazheMoney();
                    row->PlayerPrice();
                }
    if (auto* quick = scene.Service<MaininterfaceShop>()) quick->GetShopAirplaneattribute();
}

// The player panel shows the step just bought at once, on the button of its ladder.
void ShowOnPlayerPanel(const sky::Scene& scene, const ShopOthersGird& row, bool earnings) {
    const LevelManage* levels = scene.Service<LevelManage>();
    if (levels == nullptr || !levels->openplayerinfo) return;
    auto* panel = levels->openplayerinfo->GetComponent<PlayerInfo>();
    if (panel == nullptr) return;
    if (sky::Button* up = earnings ? panel->upone.get() : panel->uptwo.get()) PlayerInfo::ShowUpgrade(*up, row);
}

}  // namespace

void ShopOthersGirdButton::Start() {
    vecCcale = object().localScale;
    othersGird = object().GetComponentInParent<ShopOthersGird>();
    if (!othersGird) throw std::logic_error("'" + object().name() + "' stands in no upgrade row");
    if (auto* b = object().GetComponent<sky::Button>())
        b->onClick.AddListener(*this, [this] { BuyOnclick(); });
}

bool ShopOthersGirdButton::Affordable() const {
    if (!othersGird || othersGird->price.empty()) return false;
    return scene().Require<Wallet>("the wallet").CanPay(Price::InStars(Money::Display(othersGird->price)));
}

void ShopOthersGirdButton::Update() {
    if (auto* image = object().GetComponent<sky::Image>()) image->color = Affordable() ? sky::Color::White() : kUnaffordable;
}

void ShopOthersGirdButton::OnPointerDown(const sky::PointerEvent&) {
    if (Affordable()) press_.Down(object(), vecCcale);
}

void ShopOthersGirdButton::OnPointerUp(const sky::PointerEvent&) {
    if (Affordable()) press_.Up(object(), vecCcale);
}

void ShopOthersGirdButton::BuyOnclick() {
    if (!othersGird) return;
    ShopOthersGird& row = *othersGird;
    if (ShopOthersGird::StepOf(row.shopotherType) == nullptr || !row.yesorno) return;
    GameManage& gm = scene().Require<GameManage>("the upgrades shop");
    // Not enough stars: nothing, and no message (the tint says it). The stars and what they buy
    // change together.
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    if (!wallet.TryPay(Price::InStars(Money::Display(row.price)))) return;
    ledger::Spent(ledger::Currency::Stars, "upgrades", Money::Display(row.price));
    if (IsDiscount(row.shopotherType)) {
        wallet.BuyDiscountStep(row.suolevel, row.beishu);
        ShowOnPlayerPanel(scene(), row, false);
        Reprice(scene());
    } else if (IsEarnings(row.shopotherType)) {
        // The wheel's bonus stays on top of the step's.
        wallet.BuyEarningsStep(row.suolevel, row.beishu);
        ShowOnPlayerPanel(scene(), row, true);
    }
    gm.ResourcesPopupText(StringsOf(*this).Get(TextId::BuySuccess));
    object().SetActive(false);
    if (row.yigoumai) row.yigoumai->SetActive(true);
    // The ladder's next step is for sale at once (the rows keep their places until the tab opens
    // again).
    if (sky::Object* list = row.object().parent())
        for (sky::Object* child : list->children())
            if (auto* other = child->GetComponent<ShopOthersGird>()) other->ShopotherInfo(/*reorder=*/false);
}
