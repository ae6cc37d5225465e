// What a lap pays: the lap figure written as the game writes a single-precision number, the money
// string product, and the amounts of the catalogue's airplanes at the game's multipliers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/MoneySystem.h"
#include "hangar/AirplaneCatalogue.h"
#include "track/LapIncome.h"

namespace {

struct Level {
    float lapSeconds;
    std::string money;
};

Level CatalogueLevel(int level) {
    const auto f = AirplaneCatalogue::Split(AirplaneCatalogue::AttributeRecord(level, StandardTuning()));
    return {std::stof(f[0]), MoneySystem::DigitsOf(f[1])};
}

}  // namespace

TEST(LapIncome, SingleTextWritesSevenSignificantDigitsWithoutExponentOrTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{4050.0002f, "4050"}, Case{6250.0f, "6250"}, Case{9375.0f, "9375"},
                          Case{6.25f, "6.25"}, Case{4.68f, "4.68"}, Case{0.1f, "0.1"}, Case{0.0f, "0"},
                          Case{-0.0f, "0"}, Case{-2.5f, "-2.5"}, Case{5148.0005f, "5148"},
                          Case{1234.5678f, "1234.568"}, Case{0.00001f, "0.00001"},
                          Case{15000000.0f, "15000000"}, Case{123456789.0f, "123456800"},
                          Case{std::numeric_limits<float>::quiet_NaN(), "0"},
                          Case{std::numeric_limits<float>::infinity(), "0"}}) {
        EXPECT_EQ(LapIncome::SingleText(c.value), c.text) << c.value;
    }
    // The worked figure: level 12's lap in single precision is not exactly 4050.
    EXPECT_NE(4.05f * 1.0f * 1000.0f, 4050.0f);
    EXPECT_EQ(LapIncome::LapFigure(4.05f, 1.0f), "4050");
}

TEST(LapIncome, AmountsOfTheCatalogue) {
    struct Case {
        int level;
        float earnings;
        const char* figure;
        const char* amount;
    };
    for (const Case& c : {Case{1, 1.0f, "6250", "25"}, Case{12, 1.0f, "4050", "62856"},
                          Case{1, 1.5f, "9375", "37"}, Case{7, 1.1f, "5148", "1930"},
                          Case{18, 2.0f, "6820", "9213820"}, Case{46, 1.0f, "1770", "2699250000000000"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " x" + std::to_string(c.earnings));
        const Level l = CatalogueLevel(c.level);
        EXPECT_EQ(LapIncome::LapFigure(l.lapSeconds, c.earnings), c.figure);
        EXPECT_EQ(LapIncome::Amount(Money::Digits(l.money), l.lapSeconds, c.earnings).digits(), c.amount);
    }
    // Below a thousandth of the income nothing is left once three digits go.
    EXPECT_EQ(LapIncome::Amount(Money::Digits("0"), 6.25f, 1.0f).digits(), "0");
    // A figure with a fraction counts its whole part; a negative one pays nothing.
    EXPECT_EQ(LapIncome::Amount(Money::Digits("4"), 0.0062505f, 1.0f).digits(), "0");
    EXPECT_EQ(LapIncome::Amount(Money::Digits("4000"), 1.0005f, 1.0f).digits(), "4000");
    EXPECT_EQ(LapIncome::Amount(Money::Digits("4"), 6.25f, -1.0f).digits(), "0");
}
