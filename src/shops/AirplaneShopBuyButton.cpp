/*
 * Sells one airplane per click and delivers it to the hangar in a falling gift box, and gives the
 * button its press feedback. A click finds a free slot, takes the price from the wallet, puts a
 * hidden airplane into the slot and hands it to the box. Only then is the spending booked and the
 * row's price raised. The currency and the diamond figure come from the row, whose Refresh sets
 * both.
 */
#include "shops/AirplaneShopBuyButton.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "core/AudioPlayer.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Popups.h"
#include "core/Wallet.h"
#include "core/MoneySystem.h"
#include "core/ActionLog.h"
#include "core/Strings.h"
#include "hangar/HangarSlot.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/TweenSystem.h"
#include "progression/HangarGiftBox.h"
#include "shops/QuickBuyButton.h"
#include "shops/AirplaneShopRow.h"
#include "shops/ShopNames.h"
#include "shops/ShopSlots.h"

namespace {

// The diamonds a diamond row shows as its price.
std::int32_t ShownDiamonds(const AirplaneShopRow& row) {
    const std::string& text = row.priceText->text;
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be a number: "4" passes, "4x" stops at the x and an empty text yields
    // an error code, so both of these throw.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("a diamond row shows no diamond price: '" + text + "'");
    return n;
}

}  // namespace

void AirplaneShopBuyButton::Start() {
    restScale = object().localScale;
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { OnBuyClicked(); });
}

AirplaneShopRow& AirplaneShopBuyButton::Row() const {
    auto* row = object().GetComponentInParent<AirplaneShopRow>();
    if (row == nullptr) throw std::logic_error("'" + object().name() + "' stands in no shop row");
    return *row;
}

void AirplaneShopBuyButton::OnPointerDown(const sky::PointerEvent&) {
    // Press feedback starts only while some slot lacks an airplane. OnPointerUp makes no such
    // test, so it also runs after a press that did nothing.
    if (shopslots::AnySlotWithoutAirplane(scene().Require<GameManager>("the shop"))) press_.Down(object(), restScale);
}

void AirplaneShopBuyButton::OnPointerUp(const sky::PointerEvent&) { press_.Up(object(), restScale); }

void AirplaneShopBuyButton::OnBuyClicked() {
    GameManager& gm = scene().Require<GameManager>("the shop");
    AirplaneShopRow& row = Row();
    // The slot is looked for before paying, so a full hangar ends the click with a report and no
    // charge.
    HangarSlot* slot = shopslots::FirstFreeSlot(gm);
    if (slot == nullptr) {
        shopslots::ReportFull(gm);
        return;
    }
    // Paid first: the airplane is handed over only once the price is taken.
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    // One Price serves the payment, the refund and the ledger entry, so all three name the same
    // amount. A diamond row showing "3" charges 3 diamonds, and row.price plays no part in it.
    const Price price = row.soldIn == RowCurrency::inMoney
                            ? Price::InMoney(row.price)
                            : Price::InDiamonds(Diamonds::Of(ShownDiamonds(row)));
    if (!wallet.TryPay(price)) return;
    sky::Object* airplane = slot->AddAirplane(row.rowLevel, /*hidden=*/true);
    if (airplane == nullptr) {
        // A level the catalogue cannot make (never one the shop sells): the price goes back.
        if (price.currency() == Price::Currency::Money)
            wallet.EarnMoney(price.amount(), Wallet::Earning::BalanceOnly, Wallet::Showing::AtOnce);
        else
            wallet.EarnDiamonds(price.diamonds());
        return;
    }
    slot->FindAirplane();

    // The airplane waits in a bought box, which falls onto the slot and opens like any gift box.
    sky::Object& box = scene().resources().Instantiate(kBoxTemplate, &slot->object());
    auto* giftBox = box.GetComponent<HangarGiftBox>();
    if (giftBox == nullptr) throw std::logic_error("the box template carries no BOXmanage");
    if (auto* image = box.GetComponent<sky::Image>()) image->sprite = giftBox->shopBoxSprite;
    giftBox->hiddenAirplane = airplane;
    // The box hangs under the slot's object, so it starts at an offset of 1000 and reaches offset
    // zero after one second.
    box.anchoredPosition = {0, kBoxFallHeight};
    sky::Tweens(scene()).LocalMove(box, {0, 0}, kBoxFallSeconds).SetEase(sky::Ease::InOutBounce);
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayBoxDrop();
    // Set as the fall begins, because the tween runs on over later frames while this click
    // finishes.
    slot->hasBox = true;

    if (price.currency() == Price::Currency::Money)
        ledger::Spent(scene(), ledger::Currency::Money, "airplane_shop", price.amount());
    else
        ledger::SpentDiamonds(scene(), "airplane_shop", price.diamonds().count());
    scene().Require<Popups>("the popups").ShowText(StringsOf(*this).Get(TextId::BuySuccess));
    // Diamond purchases come through here too, so they also raise the row's later money price. The
    // quick-buy offer is refreshed afterwards, once the new price stands.
    row.RaisePrice();
    if (auto* quick = scene().Service<QuickBuyButton>()) quick->RefreshOffer();
    gm.airplaneObtained.Invoke(row.rowLevel);
    ActionLog::Record(scene(), 
            "Shop", sky::EventParams{{"airplane", std::to_string(row.rowLevel)}});
}
