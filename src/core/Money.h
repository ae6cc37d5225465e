#pragma once
// An amount of money (or stars) in digit form, as a value: the one type the economy doors take and
// give. It is the money-string arithmetic of MoneySystem with the form checked once, where the
// amount is made, instead of at every use.
#include <cstdint>
#include <string>
#include <string_view>

class Money {
public:
    Money() = default;  // zero

    // From digit form. The empty text (what a division can give) is zero. A character that is not a
    // decimal digit raises GameFormatError naming the text.
    static Money Digits(std::string_view digits);
    // From display form ("1,234K") or digit form, through DigitsOf.
    static Money Display(std::string_view display);
    static Money Of(long long amount);  // a non-negative whole number

    const std::string& digits() const { return digits_; }
    // The display form, at most six digits with a comma and a unit.
    std::string Display() const;
    bool IsZero() const { return digits_ == "0"; }

    // What a display shows of the amount, as a number and a unit: at most six digits ("1,234K" is
    // 1234 and "K"; the cap "999,999cc" is 999999 and "cc"). A counter lays these out itself.
    struct Figure {
        std::int32_t number = 0;
        std::string_view unit;
    };
    Figure Shown() const;
    // The amount as far as it is shown: the digits the display drops become zeros ("1234567" is
    // 1234000; 25 digits or more are the cap, "999999" and eighteen zeros). The stars are kept at
    // this precision.
    Money AsShown() const;

    Money operator+(const Money& other) const;
    // Never below zero: a larger subtrahend gives zero.
    Money operator-(const Money& other) const;
    Money operator*(const Money& other) const;
    // Times a non-negative whole number (a negative one raises GameFormatError, as Of does).
    Money Times(long long factor) const;
    // Times numerator / 10^tenPower, the fraction dropped: the rounding of every price step, the
    // discount and the lap's pay ("3,325" at 95/10^2 is 3158).
    Money Scaled(const Money& numerator, unsigned tenPower) const;
    Money Scaled(long long numerator, unsigned tenPower) const { return Scaled(Of(numerator), tenPower); }

    // The game's affordability rule: this amount pays `price` unless (this + 1) - price is zero,
    // that is when it holds at least the price.
    bool Covers(const Money& price) const;
    // Strictly more than `amount` (this - amount is not zero); the rule of the buttons that only
    // animate, and of the star exchange, when the money is greater than the cost.
    bool Exceeds(const Money& amount) const;

    bool operator==(const Money& other) const = default;

private:
    explicit Money(std::string digits) : digits_(std::move(digits)) {}
    std::string digits_ = "0";
};
