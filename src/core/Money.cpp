/*
 * Wraps the digit-text arithmetic of MoneySystem in a value that holds at least one digit and no
 * leading zeros. The factories establish that form and the operators preserve it, so equality and
 * IsZero can compare plain text. Shown and AsShown pick their unit by length alone, which also
 * relies on it.
 */
#include "core/Money.h"

#include "core/GameFormatError.h"
#include "core/MoneySystem.h"

namespace {

// Leading zeros are harmless in arithmetic but read wrongly in comparisons; an amount keeps none.
std::string Canonical(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    // Empty text lands here too, so it becomes zero just as "000" does.
    if (first == std::string_view::npos) return "0";
    return std::string(digits.substr(first));
}

}  // namespace

Money Money::Digits(std::string_view digits) {
    for (const char c : digits)
        if (c < '0' || c > '9') throw GameFormatError(digits, "a money amount in decimal digits");
    return Money(Canonical(digits));
}

Money Money::Display(std::string_view display) { return Digits(MoneySystem::DigitsOf(display)); }

Money Money::Of(long long amount) {
    if (amount < 0) throw GameFormatError(std::to_string(amount), "a non-negative amount");
    return Money(std::to_string(amount));
}

namespace {

// The lengths that show as the cap, "999,999cc", and the amount it stands for.
bool ShowsTheCap(const std::string& digits) { return digits.size() >= MoneySystem::Max.size(); }
// Six figures plus eighteen zeros make 24 digits, one short of the cap's length, yet they still
// show as 999999 "cc", so applying AsShown again changes nothing.
constexpr std::string_view kCapFigure = "999999";
constexpr std::size_t kCapDropped = 18;

}  // namespace

Money::Figure Money::Shown() const {
    if (ShowsTheCap(digits_)) return {999999, "cc"};
    const MoneySystem::DisplayUnit unit = MoneySystem::UnitFor(digits_.size());
    std::int32_t number = 0;
    // Below the cap at most six digits remain after the drop, so the number fits 32 bits.
    for (std::size_t i = 0; i + unit.droppedDigits < digits_.size(); ++i) number = number * 10 + (digits_[i] - '0');
    return {number, unit.suffix};
}

Money Money::AsShown() const {
    if (ShowsTheCap(digits_)) return Money(std::string(kCapFigure) + std::string(kCapDropped, '0'));
    const std::size_t dropped = MoneySystem::UnitFor(digits_.size()).droppedDigits;
    if (dropped == 0) return *this;
    return Money(digits_.substr(0, digits_.size() - dropped) + std::string(dropped, '0'));
}

std::string Money::Display() const { return MoneySystem::DisplayOf(digits_); }

Money Money::operator+(const Money& other) const { return Money(MoneySystem::AddDigits(digits_, other.digits_)); }

Money Money::operator-(const Money& other) const { return Money(MoneySystem::SubtractDigits(digits_, other.digits_)); }

Money Money::operator*(const Money& other) const {
    return Money(Canonical(MoneySystem::MultiplyDigits(digits_, other.digits_)));
}

Money Money::Times(long long factor) const { return *this * Of(factor); }

Money Money::Scaled(const Money& numerator, unsigned tenPower) const {
    const std::string product = Canonical(MoneySystem::MultiplyDigits(digits_, numerator.digits_));
    // A product this short is below 10^tenPower, so the quotient is zero: 7 * 95 = 665 with
    // tenPower 3. Cutting it would leave empty text or underflow the length.
    if (product.size() <= tenPower) return Money();
    return Money(product.substr(0, product.size() - tenPower));
}

bool Money::Covers(const Money& price) const {
    // Subtraction gives "0" for both equality and shortfall; the added one separates them. Against
    // a price of 100, 100 leaves "1" and 99 leaves "0".
    return MoneySystem::SubtractDigits(MoneySystem::AddDigits(digits_, "1"), price.digits_) != "0";
}

bool Money::Exceeds(const Money& amount) const { return MoneySystem::SubtractDigits(digits_, amount.digits_) != "0"; }
