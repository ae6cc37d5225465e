/*
 * Each amount is a digit string without leading zeros; the factories establish that form once, and
 * the operators hand it to MoneySystem for the arithmetic.
 */
#include "core/Money.h"

#include "core/GameFormatError.h"
#include "core/MoneySystem.h"

namespace {

// Leading zeros are harmless in arithmetic but read wrongly in comparisons; an amount keeps none.
std::string Canonical(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    // Empty text and all zeros both end here, giving zero the one form that IsZero and == compare
    // against.
    if (first == std::string_view::npos) return "0";
    return std::string(digits.substr(first));
}

}  // namespace

Money Money::Digits(std::string_view digits) {
    for (const char c : digits)
        if (c < '0' || c > '9') throw GameFormatError(digits, "a money amount in decimal digits");
    return Money(Canonical(digits));
}

// The comma is dropped and the unit becomes zeros: "1,234K" gives 1234000.
Money Money::Display(std::string_view display) { return Digits(MoneySystem::GetnumberMoney(display)); }

Money Money::Of(long long amount) {
    if (amount < 0) throw GameFormatError(std::to_string(amount), "a non-negative amount");
    return Money(std::to_string(amount));
}

std::string Money::Display() const { return MoneySystem::GetstringMoney(digits_); }

Money Money::operator+(const Money& other) const { return Money(MoneySystem::AddString(digits_, other.digits_)); }

Money Money::operator-(const Money& other) const { return Money(MoneySystem::MinusString(digits_, other.digits_)); }

Money Money::operator*(const Money& other) const {
    return Money(Canonical(MoneySystem::MULString(digits_, other.digits_)));
}

bool Money::Covers(const Money& price) const {
    // MinusString gives "0" for equal as well as smaller, so the added 1 lets an exact balance
    // pay: 5 against 5 leaves 1, 4 against 5 leaves 0.
    return MoneySystem::MinusString(MoneySystem::AddString(digits_, "1"), price.digits_) != "0";
}

bool Money::Exceeds(const Money& amount) const { return MoneySystem::MinusString(digits_, amount.digits_) != "0"; }
