#include "track/LapIncome.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>


namespace LapIncome {

std::string SingleText(float value) {
    if (!std::isfinite(value)) return "0";
    // Seven significant digits from the exponent form, then laid out without an exponent.
    char buf[32];
    // 6.25 prints as 6.250000e+00: seven digits and exponent 0, laid out as 6.250000 and trimmed
    // to 6.25.
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    std::string text(buf);
    std::string sign;
    if (text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    std::string out;
    // The point falls after the last digit or beyond: 1.5e7 has exponent 7, so one zero is added
    // to 1500000.
    if (exponent >= static_cast<int>(digits.size()) - 1) {
        out = digits + std::string(static_cast<std::size_t>(exponent) - (digits.size() - 1), '0');
    } else if (exponent >= 0) {
        out = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." + digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        // 0.05 has exponent -2, which puts one zero between the point and the digits.
        out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    // Negative zero loses its sign here.
    if (out == "0") return out;
    return sign + out;
}

std::string LapFigure(float originalLapSeconds, float earningsMultiplier) {
    const float f = originalLapSeconds * earningsMultiplier * 1000.0f;
    return SingleText(f);
}

Money Amount(const Money& income, float originalLapSeconds, float earningsMultiplier) {
    std::string figure = LapFigure(originalLapSeconds, earningsMultiplier);
    if (const std::size_t dot = figure.find('.'); dot != std::string::npos) figure.erase(dot);
    // A lap never takes money away; a negative figure (not a game value) pays nothing.
    if (figure.empty() || figure.front() == '-') return Money();
    // The figure is the lap in thousandths: the pay is the income times it, the fraction dropped.
    return income.Scaled(Money::Digits(figure), 3);
}

}  // namespace LapIncome
