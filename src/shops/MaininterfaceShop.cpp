/*
 * Runs the quick purchase of one airplane from the main screen. SHOPInit opens the shop briefly,
 * and Yanshi then has GetShopAirplaneattribute choose a row and copy its price and picture before
 * the shop is hidden again. The price label is also the working value: the dimming, the press
 * animation and the purchase all parse its text. A purchase raises the row's price and then
 * chooses the offer anew, so the label follows the row.
 */
#include "shops/MaininterfaceShop.h"

#include <stdexcept>
#include <vector>

#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/MoneySystem.h"
#include "core/RecordPlayerActions.h"
#include "hangar/AirplaneGrid.h"
#include "platform/scene/Scene.h"
#include "presentation/Pop.h"
#include "shops/ShopAirplaneGird.h"
#include "shops/ShopBG.h"
#include "shops/ShopSlots.h"

namespace {

void Log(const sky::Scene& scene, std::string_view what) {
    RecordPlayerActions::Record(scene, "MaininterfaceShop",
                                                               sky::EventParams{{"onclick", std::string(what)}});
}

// What the price shows until the first offer exists.
constexpr std::string_view kNoOffer = "0";

// The dimmed look: every colour darkened and greyed a little, the alpha left as it was.
sky::Color Dimmed(sky::Color c) {
    constexpr float kKeep = 0.42f, kGrey = 0.3f;
    // The grey is 0.3 of the mean channel, added to 0.42 of each colour. White gives 0.42 + 0.3 =
    // 0.72 in every channel.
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
    // The rest colours must be recorded before the first ShowAffordable call, which may already
    // dim them; inactive children are included so that they match when they appear later.
    for (sky::Graphic* g : object().GetComponentsInChildren<sky::Graphic>(/*includeInactive=*/true))
        look_.emplace_back(g, g->color);
    scene().Require<Wallet>("the wallet").moneyChanged.AddListener(*this, [this](const Money&, Wallet::Showing) {
        ShowAffordable();
    });
    ShowAffordable();
}

void MaininterfaceShop::ShowAffordable() {
    // Without a price label there is nothing to compare, and the button stays bright.
    const bool dim =
        textprice && !scene().Require<Wallet>("the wallet").CanPay(Price::InMoney(Money::Display(textprice->text)));
    // Money changes often, the answer seldom: the graphics are recoloured only when it flips, and
    // always from the stored rest colour, so dimming never builds up.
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
    // Numbers below 1 must be turned away before the cast: for 0, number - 1 would wrap to the
    // largest unsigned index.
    if (!shopcountsAll || number < 1) return nullptr;
    sky::Object* row = shopcountsAll->child(static_cast<std::size_t>(number - 1));
    return row != nullptr ? row->GetComponent<ShopAirplaneGird>() : nullptr;
}

void MaininterfaceShop::GetShopAirplaneattribute() {
    if (!shopcountsAll) return;
    const PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    const int n = static_cast<int>(shopcountsAll->childCount());
    // Each row settles its currency in NewUpdate, and the search below reads it, so all rows are
    // refreshed first.
    for (int i = 1; i <= n; ++i)
        if (ShopAirplaneGird* row = Row(i)) row->NewUpdate();
    int k = player.BestAirplane();
    if (n < k) k = n;
    const ShopAirplaneGird* found = Row(k);
    // Walks down from the best airplane's row to the nearest money row. Locked rows are passed
    // over too, as they still carry the zuanshi they started with. With best level 10, rows 9 and
    // 10 are locked, 8 and 7 cost diamonds and 6 costs money, so k becomes 6 and row 5 is offered.
    if (player.Level() >= 2 && found != nullptr && found->typezuanshiORjinbi == TypezuanshiORjinbi::zuanshi) {
        for (int j = k - 1; j >= 1; --j) {
            const ShopAirplaneGird* lower = Row(j);
            if (lower != nullptr && lower->typezuanshiORjinbi == TypezuanshiORjinbi::jinbi) {
                k = j;
                break;
            }
        }
    }
    // Never goes below the first row: k = 1 still offers row 1.
    numberAirplane = k - 1 > 1 ? k - 1 : 1;
    if (const ShopAirplaneGird* offered = Row(numberAirplane)) {
        if (textprice) textprice->text = offered->price;
        if (imageairplane) imageairplane->sprite = offered->sprite;
    }
    // The label may have changed without any change of money, so the wallet's event would not
    // update the dimming.
    ShowAffordable();
}

bool MaininterfaceShop::MoreThanPrice() const {
    if (!textprice) return false;
    // Decides only whether the press animates; the purchase asks the wallet itself.
    return scene().Require<Wallet>("the wallet").Balance().Exceeds(Money::Display(textprice->text));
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
    GameManage& gm = scene().Require<GameManage>("the quick buy");
    ShopAirplaneGird* row = Row(numberAirplane);
    if (row == nullptr) return;
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    // Fixed here for the whole purchase: the refund and the ledger need the amount really paid,
    // while the row and the label move on to a higher price below.
    const Price price = Price::InMoney(Money::Display(textprice->text));
    if (!wallet.CanPay(price)) {
        Log(scene(), "no money");
        return;
    }
    // The slot is found before paying, so a full hangar costs nothing.
    AirplaneGrid* slot = shopslots::FirstFreeSlot(gm);
    if (slot == nullptr) {
        shopslots::ReportFull(gm);
        return;
    }
    // Paid first: the airplane is handed over only once the money is taken.
    if (!wallet.TryPay(price)) return;
    sky::Object* bought = slot->AddAirplane(row->gridnumber, /*hidden=*/false);
    if (bought == nullptr) {
        // A level the catalogue cannot make (never one the shop sells): the money goes back.
        wallet.EarnMoney(price.amount(), Wallet::Earning::BalanceOnly, Wallet::Showing::AtOnce);
        return;
    }
    slot->GetchildAirplane();
    pop::PopIn(*bought);
    ledger::Spent(ledger::Currency::Money, "quick_buy", price.amount());
    row->SetAirplaneprice();
    // Must follow SetAirplaneprice, or the label would keep the price just paid.
    GetShopAirplaneattribute();
    gm.airplaneObtained.Invoke(row->gridnumber);
    Log(scene(), "buy");
    // During the tutorial this was its buying step: that step is done and the merge step follows.
    if (gm.processGuidance && gm.processGuidance->ActiveInHierarchy() && gm.tutorialBought) gm.tutorialBought();
}
