/*
 * Carries out a purchase from a shop row, for money or diamonds, and delivers the airplane in a
 * falling box. The row supplies level, currency and price, and the hangar must offer a free slot
 * before the wallet is charged. Afterwards the row's price rises and the quick-buy offer is
 * refreshed from it.
 */
#include "shops/ShopAirplaneGirdButton.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/MoneySystem.h"
#include "core/RecordPlayerActions.h"
#include "core/Strings.h"
#include "hangar/AirplaneGrid.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/TweenSystem.h"
#include "progression/BOXmanage.h"
#include "shops/MaininterfaceShop.h"
#include "shops/ShopAirplaneGird.h"
#include "shops/ShopNames.h"
#include "shops/ShopSlots.h"

namespace {

// The diamonds a diamond row shows as its price.
std::int32_t ShownDiamonds(const ShopAirplaneGird& row) {
    const std::string& text = row.airplaneprice->text;
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole label must be one number: "4" passes, while "1,663" stops at the comma and throws
    // instead of charging 1 diamond. The row must have a price label.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("a diamond row shows no diamond price: '" + text + "'");
    return n;
}

}  // namespace

void ShopAirplaneGirdButton::Start() {
    vecCcale = object().localScale;
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { BuyOnclick(); });
}

ShopAirplaneGird& ShopAirplaneGirdButton::Row() const {
    auto* row = object().GetComponentInParent<ShopAirplaneGird>();
    if (row == nullptr) throw std::logic_error("'" + object().name() + "' stands in no shop row");
    return *row;
}

void ShopAirplaneGirdButton::OnPointerDown(const sky::PointerEvent&) {
    if (shopslots::AnySlotWithoutAirplane(scene().Require<GameManage>("the shop"))) press_.Down(object(), vecCcale);
}

// Not tied to a free slot as the press is, so the button returns to rest even if the hangar fills
// up while it is held.
void ShopAirplaneGirdButton::OnPointerUp(const sky::PointerEvent&) { press_.Up(object(), vecCcale); }

void ShopAirplaneGirdButton::BuyOnclick() {
    GameManage& gm = scene().Require<GameManage>("the shop");
    ShopAirplaneGird& row = Row();
    // A full hangar ends the purchase here, before anything is charged.
    AirplaneGrid* slot = shopslots::FirstFreeSlot(gm);
    if (slot == nullptr) {
        shopslots::ReportFull(gm);
        return;
    }
    // Paid first: the airplane is handed over only once the price is taken.
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    // Money is taken from the row's own price, diamonds from the label. The copy keeps the amount
    // paid for the refund and the ledger, as SetAirplaneprice changes the row below.
    const Price price = row.typezuanshiORjinbi == TypezuanshiORjinbi::jinbi
                            ? Price::InMoney(Money::Display(row.price))
                            : Price::InDiamonds(Diamonds::Of(ShownDiamonds(row)));
    // A refused payment ends quietly, with slot, row and ledger untouched.
    if (!wallet.TryPay(price)) return;
    sky::Object* airplane = slot->AddAirplane(row.gridnumber, /*hidden=*/true);
    if (airplane == nullptr) {
        // A level the catalogue cannot make (never one the shop sells): the price goes back.
        if (price.currency() == Price::Currency::Money)
            wallet.EarnMoney(price.amount(), Wallet::Earning::BalanceOnly, Wallet::Showing::AtOnce);
        else
            wallet.EarnDiamonds(price.diamonds());
        return;
    }
    slot->GetchildAirplane();

    // The airplane waits in a bought box, which falls onto the slot and opens like any gift box.
    sky::Object& box = scene().resources().Instantiate(kBoxTemplate, &slot->object());
    auto* boxmanage = box.GetComponent<BOXmanage>();
    if (boxmanage == nullptr) throw std::logic_error("the box template carries no BOXmanage");
    if (auto* image = box.GetComponent<sky::Image>()) image->sprite = boxmanage->shopBoxsprite;
    // The box is given the airplane that was added hidden, tying the two together.
    boxmanage->airplaneObj = airplane;
    // Set before the tween, which moves the box from here down to the slot's centre.
    box.anchoredPosition = {0, kBoxFallHeight};
    sky::Tweens(scene()).LocalMove(box, {0, 0}, kBoxFallSeconds).SetEase(sky::Ease::InOutBounce);
    if (auto* audio = scene().Service<AudioManage>()) audio->BoxdownAudio();
    slot->boxbool = true;

    if (price.currency() == Price::Currency::Money)
        ledger::Spent(ledger::Currency::Money, "airplane_shop", price.amount());
    else
        ledger::SpentDiamonds("airplane_shop", price.diamonds().count());
    gm.ResourcesPopupText(StringsOf(*this).Get(TextId::BuySuccess));
    // Runs for diamond purchases too, so these also raise the row's later money price.
    row.SetAirplaneprice();
    // After the price rise, so the quick buy copies the new price; its refresh also runs this
    // row's NewUpdate, which restores a diamond label.
    if (auto* quick = scene().Service<MaininterfaceShop>()) quick->GetShopAirplaneattribute();
    gm.airplaneObtained.Invoke(row.gridnumber);
    RecordPlayerActions::Record(scene(), 
            "Shop", sky::EventParams{{"airplane", std::to_string(row.gridnumber)}});
}
