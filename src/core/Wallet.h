#pragma once
// The player's wallet: money, the lifetime total, stars and diamonds, the income per second of the
// airplanes in the air, and the multipliers bought for them (earnings, discount, the wheel's
// earnings). It is the one owner of these values: every part of the game reads them here and
// changes them only through the doors below, which save the new value at once (under the keys and
// in the forms the save has always held) and tell the displays through the change signals.
//
// Spending has one door, TryPay: it checks and takes in one step, and whatever is paid for is
// handed over only when it answered true.
//
// The wallet sits on the canvas beside the game manager; the scene provides it, and parts find it
// with scene().Require<Wallet>(...).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Diamonds.h"
#include "core/Money.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace saved {
class SavedReader;
}

namespace sky {
class Store;
}

// What something costs, in one of the three currencies.
class Price {
public:
    enum class Currency { Money, Stars, Diamonds };

    static Price InMoney(const Money& amount) { return Price(Currency::Money, amount, {}); }
    static Price InStars(const Money& amount) { return Price(Currency::Stars, amount, {}); }
    static Price InDiamonds(Diamonds count) { return Price(Currency::Diamonds, {}, count); }

    Currency currency() const { return currency_; }
    const Money& amount() const { return amount_; }    // money and stars
    Diamonds diamonds() const { return diamonds_; }  // diamonds

private:
    Price(Currency currency, Money amount, Diamonds diamonds)
        : currency_(currency), amount_(std::move(amount)), diamonds_(diamonds) {}
    Currency currency_;
    Money amount_;
    Diamonds diamonds_;
};

class Wallet : public sky::Component {
public:
    // How money arrives: whether the lifetime total grows too, and whether the displays roll to the
    // new balance (with a pulse of the main counter) or show it at once.
    enum class Earning { WithTotal, BalanceOnly };
    enum class Showing { Rolling, AtOnce };

    // The largest balance kept: "999999" followed by eighteen zeros. A balance (or lifetime total)
    // of kMoneyCapFrom digits or more becomes it.
    static constexpr std::string_view kMoneyCap = "999999000000000000000000";
    static constexpr std::size_t kMoneyCapFrom = 25;

    // Loading, in the save's order (the game manager reads the whole save in one pass). A value that
    // cannot be read is logged once and its default kept. The money's values are written back at
    // once, so that the save alone tells what the player has.
    // The first-run balance (the game sets none of its own); a saved balance replaces it.
    void SetStartingMoney(const Money& money);
    void LoadMultipliers(saved::SavedReader& read);
    void LoadMoney(saved::SavedReader& read);
    void LoadStarsAndDiamonds(saved::SavedReader& read);

    // Balances.
    const Money& Balance() const { return money_; }
    const Money& LifetimeMoney() const { return lifetimeMoney_; }
    const Money& Stars() const { return stars_; }
    Diamonds DiamondCount() const { return diamonds_; }

    // Earning. Money: with or without the lifetime total, the displays rolling or set at once.
    void EarnMoney(const Money& amount, Earning earning = Earning::WithTotal, Showing showing = Showing::Rolling);
    // Stars are kept as far as they are shown: what the display drops is dropped. Earning nothing
    // saves and shows the count as it is.
    void EarnStars(const Money& stars);
    // Stops at the largest count the save holds.
    void EarnDiamonds(Diamonds diamonds);

    // Paying: true when the balance covered the price and it was taken (money is then shown at once);
    // false, and nothing changes, when it could not. The only way to spend.
    bool TryPay(const Price& price);
    // The balance covers the price (a button that dims when it cannot).
    bool CanPay(const Price& price) const;

    // The income per second of the airplanes in the air, summed exactly.
    const Money& IncomePerSecond() const { return income_; }
    // What the top bar shows of it (IncomePerSecond().AsShown()); offline earnings and the
    // whole-time shop pay at this rate, the boost does not count.
    Money ShownIncomePerSecond() const { return income_.AsShown(); }
    // What the top bar shows: that rate, times the boost's multiplier while the boost runs.
    Money IncomeToShow() const;
    void AddIncome(const Money& income);
    // Never below zero.
    void RemoveIncome(const Money& income);

    // The speed boost runs: the airplanes lap twice as fast, so the top bar shows twice the income.
    bool Boosted() const { return boosted_; }
    void SetBoosted(bool boosted);

    // The multipliers and their steps. The earnings multiplier is 1 + the bought step's bonus + every
    // bonus the wheel has given; the discount is what a price is multiplied by (1 - the step's
    // discount).
    float EarningsMultiplier() const { return earnings_; }
    std::int32_t EarningsStep() const { return earningsStep_; }
    float Discount() const { return discount_; }
    std::int32_t DiscountStep() const { return discountStep_; }
    float WheelEarnings() const { return wheelEarnings_; }
    void BuyEarningsStep(std::int32_t step, float bonus);
    void BuyDiscountStep(std::int32_t step, float discount);
    void AddWheelEarnings(float bonus);

    // The earnings label: "x" and the multiplier with one decimal ("x1.3").
    static std::string EarningsLabel(float earnings);

    // What changed, with the new value.
    sky::Signal<const Money&, Showing> moneyChanged;  // the balance, and how to show it
    sky::Signal<const Money&> starsChanged;
    sky::Signal<Diamonds> diamondsChanged;
    sky::Signal<const Money&> shownIncomeChanged;    // the income per second to show (IncomeToShow)
    sky::Signal<float> earningsChanged;              // the earnings multiplier

protected:
    void OnDestroy() override;

private:
    sky::Store& store() const;
    void SaveMoney();
    void ShowIncome();

    Money money_;
    Money lifetimeMoney_;
    Money stars_;
    Diamonds diamonds_;
    Money income_;
    bool boosted_ = false;
    float earnings_ = 1;
    std::int32_t earningsStep_ = 0;
    float discount_ = 1;
    std::int32_t discountStep_ = 0;
    float wheelEarnings_ = 0;
};
