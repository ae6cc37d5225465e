#include "shops/MaininterfaceShop.h"

#include <stdexcept>
#include <vector>

#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/MoneySystem.h"
#include "core/RecordPlayerActions.h"
#include "hangar/AirplaneGrid.h"
#include "platform/scene/Scene.h"
#include "presentation/Pop.h"
#include "shops/ShopAirplaneGird.h"
#include "shops/ShopBG.h"
#include "shops/ShopSlots.h"

namespace {

void Log(std::string_view what) {
    if (RecordPlayerActions::instance != nullptr)
        RecordPlayerActions::instance->RecordOperationSequence("MaininterfaceShop",
                                                               sky::EventParams{{"onclick", std::string(what)}});
}

// What the price shows until the first offer exists.
constexpr std::string_view kNoOffer = "0";

// The dimmed look: every colour darkened and greyed a little, the alpha left as it was.
sky::Color Dimmed(sky::Color c) {
    constexpr float kKeep = 0.42f, kGrey = 0.3f;
    const float grey = kGrey * (c.r + c.g + c.b) / 3;
    return {c.r * kKeep + grey, c.g * kKeep + grey, c.b * kKeep + grey, c.a};
}

}  // namespace

void MaininterfaceShop::Start() {
    vecCcale = object().localScale;
    // (Assigned as a string: GCC 12 misreads assigning this one-character literal as an overlap.)
    if (textprice) textprice->text = std::string(kNoOffer);
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { BuyOnclick(); });
    for (sky::Graphic* g : object().GetComponentsInChildren<sky::Graphic>(/*includeInactive=*/true))
        look_.emplace_back(g, g->color);
    GameManage::Instance("the quick buy").moneyShown.AddListener(*this, [this](const std::string&, GameManage::Showing) {
        ShowAffordable();
    });
    ShowAffordable();
}

void MaininterfaceShop::ShowAffordable() {
    const bool dim = textprice && !GameManage::Instance("the quick buy").CanAfford(Money::Display(textprice->text));
    if (dim == dimmed_) return;
    dimmed_ = dim;
    for (auto& [graphic, rest] : look_)
        if (graphic) graphic->color = dim ? Dimmed(rest) : rest;
}

void MaininterfaceShop::SHOPInit() {
    // Shown for a moment so that its rows start up and read their saved prices.
    if (shopBG) shopBG->object().SetActive(true);
    Invoke("Yanshi", kOfferDelay, [this] { Yanshi(); });
}

void MaininterfaceShop::Yanshi() {
    GetShopAirplaneattribute();
    if (shopBG) shopBG->object().SetActive(false);
}

ShopAirplaneGird* MaininterfaceShop::Row(int number) const {
    if (!shopcountsAll || number < 1) return nullptr;
    sky::Object* row = shopcountsAll->child(static_cast<std::size_t>(number - 1));
    return row != nullptr ? row->GetComponent<ShopAirplaneGird>() : nullptr;
}

void MaininterfaceShop::GetShopAirplaneattribute() {
    if (!shopcountsAll) return;
    const GameManage& gm = GameManage::Instance("the quick buy");
    const int n = static_cast<int>(shopcountsAll->childCount());
    for (int i = 1; i <= n; ++i)
        if (ShopAirplaneGird* row = Row(i)) row->NewUpdate();
    int k = gm.maxAirplaneLevel;
    if (n < k) k = n;
    const ShopAirplaneGird* found = Row(k);
    if (gm.level >= 2 && found != nullptr && found->typezuanshiORjinbi == TypezuanshiORjinbi::zuanshi) {
        for (int j = k - 1; j >= 1; --j) {
            const ShopAirplaneGird* lower = Row(j);
            if (lower != nullptr && lower->typezuanshiORjinbi == TypezuanshiORjinbi::jinbi) {
                k = j;
                break;
            }
        }
    }
    numberAirplane = k - 1 > 1 ? k - 1 : 1;
    if (const ShopAirplaneGird* offered = Row(numberAirplane)) {
        if (textprice) textprice->text = offered->price;
        if (imageairplane) imageairplane->sprite = offered->sprite;
    }
    ShowAffordable();
}

bool MaininterfaceShop::MoreThanPrice() const {
    if (!textprice) return false;
    return GameManage::Instance("the quick buy").Balance().Exceeds(Money::Display(textprice->text));
}

void MaininterfaceShop::OnPointerDown(const sky::PointerEvent&) {
    if (!shopcountsAll || !shopBG) return;
    if (MoreThanPrice()) press_.Down(object(), vecCcale);
}

void MaininterfaceShop::OnPointerUp(const sky::PointerEvent&) {
    if (!shopcountsAll || !shopBG) return;
    if (MoreThanPrice()) press_.Up(object(), vecCcale);
}

void MaininterfaceShop::BuyOnclick() {
    if (!shopcountsAll || !shopBG || !textprice) return;
    GameManage& gm = GameManage::Instance("the quick buy");
    ShopAirplaneGird* row = Row(numberAirplane);
    if (row == nullptr) return;
    const Money offered = Money::Display(textprice->text);
    if (!gm.CanAfford(offered)) {
        Log("no money");
        return;
    }
    AirplaneGrid* slot = shopslots::FirstFreeSlot(gm);
    if (slot == nullptr) {
        shopslots::ReportFull(gm);
        return;
    }
    sky::Object* bought = slot->AddAirplane(row->gridnumber, /*hidden=*/false);
    if (bought == nullptr) return;
    slot->GetchildAirplane();
    pop::PopIn(*bought);
    if (gm.SpendMoney(offered)) ledger::Spent(ledger::Currency::Money, "quick_buy", offered);
    row->SetAirplaneprice();
    GetShopAirplaneattribute();
    gm.airplaneObtained.Invoke(row->gridnumber);
    Log("buy");
    // During the tutorial this was its buying step: that step is done and the merge step follows.
    if (gm.processGuidance && gm.processGuidance->ActiveInHierarchy() && gm.tutorialBought) gm.tutorialBought();
}
