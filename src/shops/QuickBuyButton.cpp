/*
 * Sells one airplane straight from the main screen at the price held in offeredPrice_. FindShop
 * opens the shop panel for a moment, then RefreshOffer picks a row and copies its price and
 * picture, and the panel closes. The label only displays that stored price; dimming, press
 * animation and payment work from the stored value. Wallet changes redo the dimming alone, while a
 * purchase raises the row's price and refreshes the whole offer.
 */
#include "shops/QuickBuyButton.h"

#include <stdexcept>
#include <vector>

#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/MoneySystem.h"
#include "core/ActionLog.h"
#include "core/TutorialDim.h"
#include "hangar/HangarSlot.h"
#include "platform/scene/Scene.h"
#include "presentation/PanelPop.h"
#include "shops/AirplaneShopRow.h"
#include "shops/ShopPanel.h"
#include "shops/ShopSlots.h"

namespace {

// Records under the event name "MaininterfaceShop", not this class's name; the onclick value tells
// a refusal ("no money") from a purchase ("buy").
void Log(const sky::Scene& scene, std::string_view what) {
    ActionLog::Record(scene, "MaininterfaceShop",
                                                               sky::EventParams{{"onclick", std::string(what)}});
}

// What the price shows until the first offer exists.
constexpr std::string_view kNoOffer = "0";

// The dimmed look: every colour darkened and greyed a little, the alpha left as it was.
sky::Color Dimmed(sky::Color c) {
    constexpr float kKeep = 0.42f, kGrey = 0.3f;
    // Mixing in part of the mean brightness takes out some of the hue: pure red (1, 0, 0) has a
    // grey of 0.1 and becomes (0.52, 0.1, 0.1).
    const float grey = kGrey * (c.r + c.g + c.b) / 3;
    return {c.r * kKeep + grey, c.g * kKeep + grey, c.b * kKeep + grey, c.a};
}

}  // namespace

void QuickBuyButton::Start() {
    restScale = object().localScale;
    // (Assigned as a string: GCC 12 misreads assigning this one-character literal as an overlap.)
    if (priceText) priceText->text = std::string(kNoOffer);
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { OnBuyClicked(); });
    // Collected while the colours are still untouched; ShowAffordable below restores exactly these
    // values when it brightens the button.
    for (sky::Graphic* g : object().GetComponentsInChildren<sky::Graphic>(/*includeInactive=*/true))
        look_.emplace_back(g, g->color);
    scene().Require<Wallet>("the wallet").moneyChanged.AddListener(*this, [this](const Money&, Wallet::Showing) {
        ShowAffordable();
    });
    ShowAffordable();
}

void QuickBuyButton::ShowAffordable() {
    const bool dim =
        priceText && !scene().Require<Wallet>("the wallet").CanPay(Price::InMoney(offeredPrice_));
    // dimmed_ starts false, which matches the untouched colours, so work is done only when the
    // state really changes.
    if (dim == dimmed_) return;
    dimmed_ = dim;
    for (auto& [graphic, rest] : look_)
        if (graphic) graphic->color = dim ? Dimmed(rest) : rest;
}

void QuickBuyButton::FindShop() {
    // Shown for a moment so that its rows start up and read their saved prices.
    if (shopPanel) shopPanel->object().SetActive(true);
    // The refresh has to wait for the rows' own start, which fills in the prices it copies.
    Invoke("RefreshOfferAndCloseShop", kOfferDelay, [this] { RefreshOfferAndCloseShop(); });
}

void QuickBuyButton::RefreshOfferAndCloseShop() {
    RefreshOffer();
    if (shopPanel) shopPanel->object().SetActive(false);
}

AirplaneShopRow* QuickBuyButton::Row(int number) const {
    // Row(0) would otherwise turn into an enormous unsigned child index, so anything below 1
    // yields null.
    if (!shopRows || number < 1) return nullptr;
    sky::Object* row = shopRows->child(static_cast<std::size_t>(number - 1));
    return row != nullptr ? row->GetComponent<AirplaneShopRow>() : nullptr;
}

void QuickBuyButton::RefreshOffer() {
    if (!shopRows) return;
    const PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    const int n = static_cast<int>(shopRows->childCount());
    // Refreshing comes first because the row's soldIn, which steers the search below, has to match
    // the player's present best level.
    for (int i = 1; i <= n; ++i)
        if (AirplaneShopRow* row = Row(i)) row->Refresh();
    int k = player.BestAirplane();
    // The best level may exceed the number of rows; the search then starts at the last row.
    if (n < k) k = n;
    const AirplaneShopRow* found = Row(k);
    // Looks downwards for the first row sold for money. If none is found, k keeps its starting
    // value; below player level 2 the search is skipped altogether.
    if (player.Level() >= 2 && found != nullptr && found->soldIn == RowCurrency::inDiamonds) {
        for (int j = k - 1; j >= 1; --j) {
            const AirplaneShopRow* lower = Row(j);
            if (lower != nullptr && lower->soldIn == RowCurrency::inMoney) {
                k = j;
                break;
            }
        }
    }
    // One row below k, but at least row 1: k = 6 offers level 5, while k = 2 and k = 1 both offer
    // level 1.
    offeredLevel = k - 1 > 1 ? k - 1 : 1;
    if (const AirplaneShopRow* offered = Row(offeredLevel)) {
        offeredPrice_ = offered->price;
        if (priceText) priceText->text = offeredPrice_.Display();
        if (airplaneImage) airplaneImage->sprite = offered->sprite;
    }
    // A new price can change what is affordable even though the balance stayed the same.
    ShowAffordable();
}

bool QuickBuyButton::MoneyExceedsPrice() const {
    if (!priceText) return false;
    // Used for the press animation only; OnBuyClicked relies on CanPay and TryPay instead.
    return scene().Require<Wallet>("the wallet").Balance().Exceeds(offeredPrice_);
}

void QuickBuyButton::OnPointerDown(const sky::PointerEvent&) {
    if (!shopRows || !shopPanel) return;
    if (MoneyExceedsPrice()) press_.Down(object(), restScale);
}

void QuickBuyButton::OnPointerUp(const sky::PointerEvent&) {
    if (!shopRows || !shopPanel) return;
    if (MoneyExceedsPrice()) press_.Up(object(), restScale);
}

void QuickBuyButton::OnBuyClicked() {
    if (!shopRows || !shopPanel || !priceText) return;
    GameManager& gm = scene().Require<GameManager>("the quick buy");
    AirplaneShopRow* row = Row(offeredLevel);
    if (row == nullptr) return;
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    // A copy, because RefreshOffer overwrites offeredPrice_ before this method ends.
    const Price price = Price::InMoney(offeredPrice_);
    // Checked before the hangar, so a player short of money gets the "no money" record and not the
    // report of a full hangar.
    if (!wallet.CanPay(price)) {
        Log(scene(), "no money");
        return;
    }
    // Looking for the slot before TryPay means that a full hangar leaves the balance alone.
    HangarSlot* slot = shopslots::FirstFreeSlot(gm);
    if (slot == nullptr) {
        shopslots::ReportFull(gm);
        return;
    }
    // Paid first: the airplane is handed over only once the money is taken.
    if (!wallet.TryPay(price)) return;
    sky::Object* bought = slot->AddAirplane(row->rowLevel, /*hidden=*/false);
    if (bought == nullptr) {
        // A level the catalogue cannot make (never one the shop sells): the money goes back.
        wallet.EarnMoney(price.amount(), Wallet::Earning::BalanceOnly, Wallet::Showing::AtOnce);
        return;
    }
    slot->FindAirplane();
    pop::PopIn(*bought);
    ledger::Spent(scene(), ledger::Currency::Money, "quick_buy", price.amount());
    row->RaisePrice();
    // Has to come after RaisePrice, so that the next tap is charged the raised price.
    RefreshOffer();
    gm.airplaneObtained.Invoke(row->rowLevel);
    Log(scene(), "buy");
    // During the tutorial this was its buying step: that step is done and the merge step follows.
    if (TutorialDim::StepOnScreen(scene()) && gm.tutorialBought) gm.tutorialBought();
}
