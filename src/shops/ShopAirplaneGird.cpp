/*
 * Prices one shop row and keeps its look in step with the player and the wallet. Start computes
 * the base price and lets saved values replace the running ones; NewUpdate then decides every
 * frame whether the row is locked, costs diamonds or costs money. Three prices work together:
 * oldprice is the fixed base for growth, dazheqianprice gathers the growth, and price is that sum
 * after the discount. SetAirplaneprice moves them on after a purchase and saves the result.
 */
#include "shops/ShopAirplaneGird.h"

#include <charconv>
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include <cmath>
#include <stdexcept>

#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/MoneySystem.h"
#include "core/Strings.h"
#include "core/Tuning.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "shops/ShopAirplaneGirdButton.h"
#include "shops/ShopBG.h"

namespace {

constexpr int kMoneyRow = 0;
// DiamondPrice returns real diamond prices as positive numbers, so both markers have to stay at
// zero or below.
constexpr int kLockedRow = -1;

sky::Store& StoreOf(const sky::Scene& scene) {
    return scene.Require<sky::Store>("store");
}

std::string PriceKey(const sky::Object& row) { return saved::ShopPriceKey(row.name()); }
std::string UndiscountedKey(const sky::Object& row) { return saved::ShopUndiscountedKey(row.name()); }

}  // namespace

std::string ShopAirplaneGird::BasePrice(int level, std::string_view money) {
    if (money == "0") return {};
    if (level >= 1 && level <= Tuning::kAirplaneLevels)
        if (const std::string& tuned = CurrentTuning().airplanePrice[static_cast<std::size_t>(level - 1)]; !tuned.empty())
            return tuned;
    // Level 1 uses a factor of 25, level 2 one of 150 and level 10 one of 350; earnings of 1,663
    // at level 10 give 1663 * 350 = 582050. A tuned price, where there is one, has already been
    // returned above.
    const std::string factor = level == 1 ? "25" : std::to_string(25 * level + 100);
    return MoneySystem::GetstringMoney(MoneySystem::MULString(MoneySystem::GetnumberMoney(money), factor));
}

int ShopAirplaneGird::DiamondPrice(int level, int maxLevel) {
    if (level > maxLevel) return kLockedRow;
    // Must precede the general rules, which would lock level 45 as the second highest.
    if (level == 45 && maxLevel == 46) return 5;
    // Early on only level 1 costs money. With maxLevel 5, level 2 costs 3 diamonds, level 3 costs
    // 4, and levels 4 and 5 are locked; with maxLevel 3, level 2 is locked as well.
    if (maxLevel < 6) {
        if (level == 1) return kMoneyRow;  // even while it is the highest level
        if (level >= maxLevel - 1) return kLockedRow;
        return level == 2 ? 3 : 4;
    }
    // With maxLevel 10, levels 1 to 6 cost money, 7 costs 3 diamonds, 8 costs 4, and 9 and 10 are
    // locked.
    if (level <= maxLevel - 4) return kMoneyRow;
    if (level == maxLevel - 3) return 3;
    if (level == maxLevel - 2) return 4;
    return kLockedRow;
}

void ShopAirplaneGird::Start() {
    typezuanshiORjinbi = TypezuanshiORjinbi::zuanshi;
    dazheqianprice = BasePrice(gridnumber, money);
    airplaneamount = 0;
    if (airplaneprice) airplaneprice->text = dazheqianprice;
    if (airplaneimage) airplaneimage->sprite = sprite;
    // oldprice stays at the base price from here on; the saved values read below replace only the
    // other two.
    oldprice = price = dazheqianprice;
    GetdazheMoney();
    SayWords();
    StringsOf(*this).changed.AddListener(*this, [this](Language) { SayWords(); });

    const sky::Store& store = StoreOf(scene());
    const sky::Object& row = object();
    // Checked as they are read: a bad value is logged once and the computed one kept.
    saved::SavedReader read(store, [this](std::string_view line) { scene().Log(line); });
    airplaneamount = read.Int(saved::ShopCountKey(row.name()), airplaneamount, saved::kShopCountRange);
    // The saved price already includes its discount, so GetdazheMoney is not run again after this;
    // the price computed above serves as the fallback.
    price = read.DisplayMoney(PriceKey(row), price);
    dazheqianprice = read.DisplayMoney(UndiscountedKey(row), dazheqianprice);
}

void ShopAirplaneGird::SayWords() {
    const Strings& strings = StringsOf(*this);
    if (airplaneEarnings) airplaneEarnings->text = strings.Format(TextId::PerSecond, {money});
    if (airplanename) airplanename->text = std::string(strings.AirplaneName(gridnumber));
    if (lockButton)
        if (sky::Object* label = lockButton->object().FindChild("Text"))
            if (auto* text = label->GetComponent<sky::Text>())
                text->text = strings.Format(TextId::ShopLockedAirplane, {std::to_string(gridnumber)});
}

void ShopAirplaneGird::ShowLocked(bool locked) {
    if (buttonPrice) buttonPrice->object().SetActive(!locked);
    if (lockButton) lockButton->object().SetActive(locked);
}

void ShopAirplaneGird::NewUpdate() {
    const Wallet& wallet = scene().Require<Wallet>("the wallet");
    const PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    const int diamonds = DiamondPrice(gridnumber, player.BestAirplane());
    if (diamonds == kLockedRow) {
        ShowLocked(true);
        // Leaves before the currency is set, so a locked row keeps its last one, zuanshi after
        // Start. The quick-buy search depends on this to pass over locked rows.
        return;
    }
    ShowLocked(false);
    if (diamonds == kMoneyRow) {
        typezuanshiORjinbi = TypezuanshiORjinbi::jinbi;
        if (imageshop) imageshop->sprite = jinbi;
        if (airplaneprice) airplaneprice->text = price;
        if (wallet.DiscountStep() >= 1 && jiangjiaImage) jiangjiaImage->object().SetActive(true);
        SetAffordable(wallet.CanPay(Price::InMoney(Money::Display(price))));
    } else {
        typezuanshiORjinbi = TypezuanshiORjinbi::zuanshi;
        if (imageshop) imageshop->sprite = zuanshi;
        const std::string diamondText = std::to_string(diamonds);
        // Plain digits only: ShopAirplaneGirdButton parses this label to learn what to charge.
        if (airplaneprice) airplaneprice->text = diamondText;
        if (jiangjiaImage) jiangjiaImage->object().SetActive(false);
        SetAffordable(wallet.CanPay(Price::InDiamonds(Diamonds::Of(diamonds))));
    }
}

void ShopAirplaneGird::SetAffordable(bool affordable) {
    if (!buttonPrice) return;
    sky::Object& button = buttonPrice->object();
    if (auto* handler = button.GetComponent<ShopAirplaneGirdButton>()) handler->SetEnabled(affordable);
    buttonPrice->SetEnabled(affordable);
    // newcolor counts from 0 to 255 and the image's colour from 0 to 1, hence the division: the
    // default alpha of 150 becomes about 0.59.
    if (auto* image = button.GetComponent<sky::Image>())
        image->color = affordable ? sky::Color::White()
                                  : sky::Color{newcolor.r / 255, newcolor.g / 255, newcolor.b / 255, newcolor.a / 255};
}

void ShopAirplaneGird::GetdazheMoney() {
    const Wallet& wallet = scene().Require<Wallet>("the wallet");
    // Without a discount price is left alone, so callers set it to the undiscounted price first.
    if (wallet.DiscountStep() < 1) return;
    // Rounded rather than cut off, since 0.29 * 100 comes out just under 29 in floating point. The
    // discount is the share still paid: 0.85 turns 2000 into 1700. Starting from dazheqianprice
    // each time keeps discounts from compounding.
    const long percent = std::lround(static_cast<double>(wallet.Discount()) * 100.0);
    price = MoneySystem::GetstringMoney(MoneySystem::DivisionString(
        MoneySystem::MULString(MoneySystem::GetnumberMoney(dazheqianprice), std::to_string(percent)), "100"));
}

void ShopAirplaneGird::SetAirplaneprice() {
    // The count stops at the top of what its start reads back; the price goes on rising.
    airplaneamount = saved::AddWithin(airplaneamount, 1, saved::kShopCountRange);
    // The base price with its last two digits dropped (1 % of it, the tuning's shop.price_growth),
    // once for every purchase so far.
    const long hundredths = std::lround(CurrentTuning().shopPriceGrowthPercent * 100.0);
    // Growth is always taken from oldprice, so the step rises evenly. With a base of 2500 and 1 %
    // growth, hundredths is 100 and base is 25; the first three purchases add 25, 50 and 75,
    // giving 2525, 2575 and 2650.
    std::string base = MoneySystem::DivisionString(
        MoneySystem::MULString(MoneySystem::GetnumberMoney(oldprice), std::to_string(hundredths)), "10000");
    // An empty quotient counts as zero, so the multiplication below gets a number.
    if (base.empty()) base = "0";
    const std::string step = MoneySystem::MULString(base, std::to_string(airplaneamount));
    dazheqianprice = MoneySystem::GetstringMoney(MoneySystem::AddString(MoneySystem::GetnumberMoney(dazheqianprice), step));
    price = dazheqianprice;
    GetdazheMoney();
    // A diamond row shows its money price here only until the next NewUpdate writes the diamonds
    // back.
    if (airplaneprice) airplaneprice->text = price;
    sky::Store& store = StoreOf(scene());
    store.SetInt(saved::ShopCountKey(object().name()), airplaneamount);
    store.SetString(PriceKey(object()), price);
    store.SetString(UndiscountedKey(object()), dazheqianprice);
}

void ShopAirplaneGird::SetjiangjiaSprite() {
    const int step = scene().Require<Wallet>("the wallet").DiscountStep();
    if (step < 1 || step > 8 || !jiangjiaImage) return;
    const ShopBG* panel = object().GetComponentInParent<ShopBG>();
    // Step 1 uses entry 0, so the list needs at least step entries; if it is shorter, the picture
    // stays as it is.
    if (panel == nullptr || panel->jiangjiaLists.size() < static_cast<std::size_t>(step)) return;
    jiangjiaImage->sprite = panel->jiangjiaLists[static_cast<std::size_t>(step - 1)];
}

// Saves the discounted price alone; the purchase count and the undiscounted price are not written.
void ShopAirplaneGird::PlayerPrice() { StoreOf(scene()).SetString(PriceKey(object()), price); }
