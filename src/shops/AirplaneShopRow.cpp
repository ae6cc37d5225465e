/*
 * Works out what a shop row charges, keeps its display current and stores its price progress.
 * Start computes the prices from the tuning and the wallet's discount, then lets saved values
 * replace them. Refresh runs on every update and picks locked, money or diamonds from the player's
 * best airplane, so a changed balance or level shows without any event. After a purchase
 * RaisePrice lifts the undiscounted price, derives the discounted one from it and saves both with
 * the count.
 */
#include "shops/AirplaneShopRow.h"

#include <charconv>
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include <cmath>
#include <stdexcept>

#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/Strings.h"
#include "core/Tuning.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "shops/AirplaneShopBuyButton.h"
#include "shops/ShopPanel.h"

namespace {

// DiamondPrice returns these in place of a diamond count, so a real diamond price has to be above
// zero.
constexpr int kMoneyRow = 0;
constexpr int kLockedRow = -1;

sky::Store& StoreOf(const sky::Scene& scene) {
    return scene.Require<sky::Store>("store");
}

std::string PriceKey(const sky::Object& row) { return saved::ShopPriceKey(row.name()); }
std::string UndiscountedKey(const sky::Object& row) { return saved::ShopUndiscountedKey(row.name()); }

}  // namespace

// A tuned price for the level wins over the formula, and earnings of "0" win over both. Without
// tuning, level 2 earning "10" costs 10 * (25 * 2 + 100) = 1500.
Money AirplaneShopRow::BasePrice(int level, std::string_view money, const Tuning& tuning) {
    if (money == "0") return {};
    if (level >= 1 && level <= Tuning::kAirplaneLevels)
        if (const std::string& tuned = tuning.airplanePrice[static_cast<std::size_t>(level - 1)]; !tuned.empty())
            return Money::Display(tuned);
    // The catalogue's figure is in display form; the price is kept as far as it is shown.
    return Money::Display(money).Times(level == 1 ? 25 : 25 * level + 100).AsShown();
}

// With a best level of 10, levels 1 to 6 cost money, level 7 costs 3 diamonds, level 8 costs 4,
// and 9 and up are locked. The order of the tests matters, since the early ones are exceptions to
// the general rule at the end.
int AirplaneShopRow::DiamondPrice(int level, int maxLevel) {
    if (level > maxLevel) return kLockedRow;
    // Level 45 would be locked here as the second highest; it sells for 5 diamonds instead.
    if (level == 45 && maxLevel == 46) return 5;
    // Below a best level of 6 only level 1 costs money. At 5, level 2 costs 3 diamonds, level 3
    // costs 4, and 4 and 5 are locked.
    if (maxLevel < 6) {
        if (level == 1) return kMoneyRow;  // even while it is the highest level
        if (level >= maxLevel - 1) return kLockedRow;
        return level == 2 ? 3 : 4;
    }
    if (level <= maxLevel - 4) return kMoneyRow;
    if (level == maxLevel - 3) return 3;
    if (level == maxLevel - 2) return 4;
    return kLockedRow;
}

void AirplaneShopRow::Start() {
    soldIn = RowCurrency::inDiamonds;
    undiscountedPrice = BasePrice(rowLevel, money, TuningOf(scene()));
    purchases = 0;
    if (priceText) priceText->text = undiscountedPrice.Display();
    if (airplanePicture) airplanePicture->sprite = sprite;
    // basePrice is never read from the store, so the growth step follows the current tuning even
    // when the two prices below come from a save.
    basePrice = price = undiscountedPrice;
    ApplyDiscount();
    SayWords();
    StringsOf(*this).changed.AddListener(*this, [this](Language) { SayWords(); });

    const sky::Store& store = StoreOf(scene());
    const sky::Object& row = object();
    // Checked as they are read: a bad value is logged once and the computed one kept.
    saved::SavedReader read(store, [this](std::string_view line) { scene().Log(line); });
    // The computed values go in as fallbacks, so this has to follow ApplyDiscount: a row without a
    // save keeps its discounted starting price.
    purchases = read.Int(saved::ShopCountKey(row.name()), purchases, saved::kShopCountRange);
    // Saved in display form, which holds exactly what the prices keep.
    price = Money::Display(read.DisplayMoney(PriceKey(row), price.Display()));
    undiscountedPrice = Money::Display(read.DisplayMoney(UndiscountedKey(row), undiscountedPrice.Display()));
}

void AirplaneShopRow::SayWords() {
    const Strings& strings = StringsOf(*this);
    if (earningsText) earningsText->text = strings.Format(TextId::PerSecond, {money});
    if (airplaneNameText) airplaneNameText->text = std::string(strings.AirplaneName(rowLevel));
    if (lockButton)
        if (sky::Object* label = lockButton->object().FindChild("Text"))
            if (auto* text = label->GetComponent<sky::Text>())
                text->text = strings.Format(TextId::ShopLockedAirplane, {std::to_string(rowLevel)});
}

void AirplaneShopRow::ShowLocked(bool locked) {
    if (buttonPrice) buttonPrice->object().SetActive(!locked);
    if (lockButton) lockButton->object().SetActive(locked);
}

void AirplaneShopRow::Refresh() {
    const Wallet& wallet = scene().Require<Wallet>("the wallet");
    const PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    const int diamonds = DiamondPrice(rowLevel, player.BestAirplane());
    // A locked row leaves early, so soldIn, the icon and the price text keep their last values
    // behind the lock.
    if (diamonds == kLockedRow) {
        ShowLocked(true);
        return;
    }
    ShowLocked(false);
    if (diamonds == kMoneyRow) {
        soldIn = RowCurrency::inMoney;
        if (currencyIcon) currencyIcon->sprite = coinSprite;
        if (priceText) priceText->text = price.Display();
        if (wallet.DiscountStep() >= 1 && discountBadge) discountBadge->object().SetActive(true);
        SetAffordable(wallet.CanPay(Price::InMoney(price)));
    } else {
        soldIn = RowCurrency::inDiamonds;
        if (currencyIcon) currencyIcon->sprite = diamondSprite;
        // Plain digits only: the buy button parses this text back to learn what to charge, and a
        // separator or unit would make it throw.
        const std::string diamondText = std::to_string(diamonds);
        if (priceText) priceText->text = diamondText;
        if (discountBadge) discountBadge->object().SetActive(false);
        SetAffordable(wallet.CanPay(Price::InDiamonds(Diamonds::Of(diamonds))));
    }
}

// Switches the press handler and the button together, as both sit on the same object. The tint's
// channels are brought from 0-255 to 0-1, so an alpha of 150 becomes about 0.59.
void AirplaneShopRow::SetAffordable(bool affordable) {
    if (!buttonPrice) return;
    sky::Object& button = buttonPrice->object();
    if (auto* handler = button.GetComponent<AirplaneShopBuyButton>()) handler->SetEnabled(affordable);
    buttonPrice->SetEnabled(affordable);
    if (auto* image = button.GetComponent<sky::Image>())
        image->color = affordable ? sky::Color::White()
                                  : sky::Color{unaffordableTint.r / 255, unaffordableTint.g / 255, unaffordableTint.b / 255, unaffordableTint.a / 255};
}

// Starts from undiscountedPrice each time, so repeated calls do not compound. Without a discount
// step it leaves price alone, which is why callers first set price to the undiscounted value. A
// factor of 0.9 gives 90 percent, and rounding keeps a product just under 90 from becoming 89.
void AirplaneShopRow::ApplyDiscount() {
    const Wallet& wallet = scene().Require<Wallet>("the wallet");
    if (wallet.DiscountStep() < 1) return;
    const long percent = std::lround(static_cast<double>(wallet.Discount()) * 100.0);
    price = undiscountedPrice.Scaled(percent, 2).AsShown();
}

void AirplaneShopRow::RaisePrice() {
    // The count stops at the top of what its start reads back; the price goes on rising.
    purchases = saved::AddWithin(purchases, 1, saved::kShopCountRange);
    // The base price with its last two digits dropped (1 % of it, the tuning's shop.price_growth),
    // once for every purchase so far.
    const long hundredths = std::lround(TuningOf(scene()).shopPriceGrowthPercent * 100.0);
    // The count already includes this purchase. With a base of 1000 and 1 percent growth the steps
    // are 10, 20, 30, so the price goes 1010, 1030, 1060.
    const Money step = basePrice.Scaled(hundredths, 4).Times(purchases);
    undiscountedPrice = (undiscountedPrice + step).AsShown();
    price = undiscountedPrice;
    ApplyDiscount();
    if (priceText) priceText->text = price.Display();
    sky::Store& store = StoreOf(scene());
    store.SetInt(saved::ShopCountKey(object().name()), purchases);
    store.SetString(PriceKey(object()), price.Display());
    store.SetString(UndiscountedKey(object()), undiscountedPrice.Display());
}

// Only chooses the picture; Refresh turns the badge on and off. Step 1 uses the first sprite, and
// a step beyond the panel's list leaves the old one.
void AirplaneShopRow::ShowDiscountBadge() {
    const int step = scene().Require<Wallet>("the wallet").DiscountStep();
    if (step < 1 || step > 8 || !discountBadge) return;
    const ShopPanel* panel = object().GetComponentInParent<ShopPanel>();
    if (panel == nullptr || panel->discountBadgeSprites.size() < static_cast<std::size_t>(step)) return;
    discountBadge->sprite = panel->discountBadgeSprites[static_cast<std::size_t>(step - 1)];
}

// ApplyDiscount stores nothing and Start prefers a stored price, so a newly discounted price has
// to be saved here to outlast a restart.
void AirplaneShopRow::SavePrice() { StoreOf(scene()).SetString(PriceKey(object()), price.Display()); }
