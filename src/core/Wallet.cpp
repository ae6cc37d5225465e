#include "core/Wallet.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "core/Tuning.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"

static_assert(Wallet::kMoneyCap.size() == 24);

namespace {

// A balance grown to the cap's length or longer stops at the cap.
Money Capped(const Money& amount) {
    if (amount.digits().size() < Wallet::kMoneyCapFrom) return amount;
    return Money::Digits(Wallet::kMoneyCap);
}

// A rate while the boost runs: times the boost's multiplier, in hundredths.
Money WithBoost(const Money& rate, const Tuning& tuning) {
    return rate.Scaled(std::lround(tuning.boostMultiplier * 100.0f), 2);
}

}  // namespace

sky::Store& Wallet::store() const { return scene().Require<sky::Store>("store"); }

void Wallet::OnDestroy() { scene().Withdraw(*this); }

// Loading -------------------------------------------------------------------------------------------

void Wallet::SetStartingMoney(const Money& money) {
    money_ = money;
    lifetimeMoney_ = money;
}

void Wallet::LoadMultipliers(saved::SavedReader& read) {
    if (read.Has(saved::kEarnings)) {
        earnings_ = read.Float(saved::kEarnings, earnings_, saved::kEarningsRange);
        earningsChanged.Invoke(earnings_);
    }
    earningsStep_ = read.Int(saved::kEarningsLevel, earningsStep_, saved::kUpgradeLevelRange);
    discount_ = read.Float(saved::kDepreciate, discount_, saved::kDiscountRange);
    discountStep_ = read.Int(saved::kDepreciateLevel, discountStep_, saved::kUpgradeLevelRange);
    wheelEarnings_ = read.Float(saved::kWheelEarnings, wheelEarnings_, saved::kEarningsRange);
}

void Wallet::LoadMoney(saved::SavedReader& read) {
    // Without a saved balance the starting value is the balance; a balance that could not be read is
    // replaced. Either way it is saved at once.
    money_ = Capped(Money::Digits(read.DigitMoney(saved::kMoney, money_.digits())));
    lifetimeMoney_ = Capped(Money::Digits(read.DigitMoney(saved::kMoneyAll, lifetimeMoney_.digits())));
    SaveMoney();
}

void Wallet::LoadStarsAndDiamonds(saved::SavedReader& read) {
    // Older saves may hold the stars in digits; they are kept as far as they are shown either way.
    stars_ = Money::Display(read.DisplayMoney(saved::kStars, stars_.Display())).AsShown();
    diamonds_ = Diamonds::Of(read.Int(saved::kDiamonds, diamonds_.count(), saved::kDiamondsRange));
}

// Earning and paying ------------------------------------------------------------------------------

void Wallet::SaveMoney() {
    sky::Store& s = store();
    s.SetString(saved::kMoney, money_.digits());
    s.SetString(saved::kMoneyAll, lifetimeMoney_.digits());
}

void Wallet::EarnMoney(const Money& amount, Earning earning, Showing showing) {
    money_ = Capped(money_ + amount);
    if (earning == Earning::WithTotal) lifetimeMoney_ = Capped(lifetimeMoney_ + amount);
    SaveMoney();
    moneyChanged.Invoke(money_, showing);
}

void Wallet::EarnStars(const Money& stars) {
    stars_ = (stars_ + stars).AsShown();
    store().SetString(saved::kStars, stars_.Display());
    starsChanged.Invoke(stars_);
}

void Wallet::EarnDiamonds(Diamonds diamonds) {
    diamonds_ = diamonds_ + diamonds;
    store().SetInt(saved::kDiamonds, diamonds_.count());
    diamondsChanged.Invoke(diamonds_);
}

bool Wallet::CanPay(const Price& price) const {
    switch (price.currency()) {
        case Price::Currency::Money: return money_.Covers(price.amount());
        case Price::Currency::Stars: return stars_.Covers(price.amount());
        case Price::Currency::Diamonds: return diamonds_.Covers(price.diamonds());
    }
    return false;
}

bool Wallet::TryPay(const Price& price) {
    if (!CanPay(price)) return false;
    switch (price.currency()) {
        case Price::Currency::Money:
            money_ = money_ - price.amount();
            SaveMoney();
            moneyChanged.Invoke(money_, Showing::AtOnce);
            break;
        case Price::Currency::Stars:
            stars_ = (stars_ - price.amount()).AsShown();
            store().SetString(saved::kStars, stars_.Display());
            starsChanged.Invoke(stars_);
            break;
        case Price::Currency::Diamonds:
            diamonds_ = diamonds_ - price.diamonds();
            store().SetInt(saved::kDiamonds, diamonds_.count());
            diamondsChanged.Invoke(diamonds_);
            break;
    }
    return true;
}

// The income per second ---------------------------------------------------------------------------

// The rate is summed exactly. Summing what is shown would drop digits at every change: small incomes
// would vanish against a large rate, and a recall would then take away more than was ever added.
void Wallet::AddIncome(const Money& income) {
    income_ = income_ + income;
    ShowIncome();
}

void Wallet::RemoveIncome(const Money& income) {
    income_ = income_ - income;
    ShowIncome();
}

void Wallet::SetBoosted(bool boosted) {
    if (boosted_ == boosted) return;
    boosted_ = boosted;
    ShowIncome();
}

// The boost shortens every lap, so the airplanes earn the boost's multiplier times as much a second
// while it runs (twice as shipped); the rate itself stays unboosted (offline earnings are paid at it:
// the boost does not run away).
Money Wallet::IncomeToShow() const {
    const Money rate = ShownIncomePerSecond();
    return boosted_ ? WithBoost(rate, TuningOf(scene())) : rate;
}

void Wallet::ShowIncome() { shownIncomeChanged.Invoke(IncomeToShow()); }

// The multipliers ---------------------------------------------------------------------------------

void Wallet::BuyEarningsStep(std::int32_t step, float bonus) {
    earnings_ = bonus + 1 + wheelEarnings_;
    earningsStep_ = step;
    sky::Store& s = store();
    s.SetFloat(saved::kEarnings, earnings_);
    s.SetInt(saved::kEarningsLevel, earningsStep_);
    earningsChanged.Invoke(earnings_);
}

void Wallet::BuyDiscountStep(std::int32_t step, float discount) {
    discount_ = 1 - discount;
    discountStep_ = step;
    sky::Store& s = store();
    s.SetFloat(saved::kDepreciate, discount_);
    s.SetInt(saved::kDepreciateLevel, discountStep_);
}

void Wallet::AddWheelEarnings(float bonus) {
    wheelEarnings_ += bonus;
    earnings_ += bonus;
    sky::Store& s = store();
    s.SetFloat(saved::kEarnings, earnings_);
    s.SetFloat(saved::kWheelEarnings, wheelEarnings_);
    earningsChanged.Invoke(earnings_);
}

std::string Wallet::EarningsLabel(float earnings) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "x%.1f", static_cast<double>(earnings));
    return buf;
}
