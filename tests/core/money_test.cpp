// The money value and the game manager's doors: the form checked where an amount is made, the two
// affordability rules, and that a refused spending changes nothing.
#include <gtest/gtest.h>

#include "core/GameFormatError.h"
#include "core/Money.h"
#include "core/MoneySystem.h"
#include "game/GameFixture.h"

using testgame::GameFixture;

TEST(Money, FormsArithmeticAndTheTwoAffordabilityRules) {
    EXPECT_EQ(Money::Digits("0042").digits(), "42");
    EXPECT_EQ(Money::Digits("").digits(), "0");
    EXPECT_EQ(Money::Display("1,234K").digits(), "1234000");
    EXPECT_EQ(Money::Digits("1234567").Display(), "1,234K");
    EXPECT_THROW(Money::Digits("12a"), GameFormatError);
    EXPECT_THROW(Money::Digits("1,234K"), GameFormatError);
    EXPECT_THROW(Money::Of(-1), GameFormatError);

    EXPECT_EQ((Money::Of(999) + Money::Of(1)).digits(), "1000");
    EXPECT_EQ((Money::Of(5) - Money::Of(12)).digits(), "0");  // never below zero
    EXPECT_EQ((Money::Of(123) * Money::Of(45)).digits(), "5535");
}

TEST(Money, TimesAndScaledAreTheDigitRulesProductsWithTheFractionDropped) {
    struct Case {
        const char* amount;
        const char* numerator;
        unsigned tenPower;
        const char* scaled;
    };
    const Case cases[] = {
        {"3325", "95", 2, "3158"},      // a discount, rounded down
        {"1350", "100", 4, "13"},       // a price step: 1 % of the base
        {"99", "100", 4, "0"},          // a step shorter than what is dropped
        {"0", "95", 2, "0"},
        {"5", "0", 3, "0"},
        {"1234", "1500", 3, "1851"},    // a lap of 1.5 s
        {"999999999999999999999999", "123456789", 3, ""},
        {"7", "1", 0, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " x " + c.numerator + " / 10^" + std::to_string(c.tenPower));
        const std::string rule = MoneySystem::DivideDigits(MoneySystem::MultiplyDigits(c.amount, c.numerator),
                                                           "1" + std::string(c.tenPower, '0'));
        const Money scaled = Money::Digits(c.amount).Scaled(Money::Digits(c.numerator), c.tenPower);
        EXPECT_EQ(scaled, Money::Digits(rule));
        if (*c.scaled != '\0') {
            EXPECT_EQ(scaled.digits(), c.scaled);
        }
    }
    EXPECT_EQ(Money::Of(13).Times(7).digits(), "91");
    EXPECT_EQ(Money::Of(13).Times(0), Money());
    EXPECT_EQ(Money::Digits("99999999999999999999").Times(10).digits(), "999999999999999999990");
    EXPECT_THROW(Money::Of(1).Times(-1), GameFormatError);
}

TEST(Money, WhatIsShownIsTheDisplayFormWithoutReadingItBack) {
    // Every length the game meets and beyond the cap: the figure and unit a counter lays out, and
    // the amount as far as it is shown, agree with the display form.
    for (std::size_t length = 1; length <= 30; ++length) {
        const Money amount = Money::Digits("9" + std::string(length - 1, '7'));
        const std::string shown = amount.Display();
        SCOPED_TRACE(amount.digits() + " shows " + shown);
        const Money::Figure figure = amount.Shown();
        std::string digits, letters;
        for (const char c : shown) {
            if (c >= '0' && c <= '9') digits += c;
            else if (c != ',') letters += c;
        }
        EXPECT_EQ(std::to_string(figure.number), digits);
        EXPECT_EQ(std::string(figure.unit), letters);
        EXPECT_EQ(amount.AsShown(), Money::Display(shown));
    }
    EXPECT_EQ(Money().Shown().number, 0);
    EXPECT_EQ(Money::Of(1234567).AsShown().digits(), "1234000");
}

TEST(EconomyDoors, EarnSpendAndRefuseForEachCurrency) {
    GameFixture game;
    GameManager& gm = game.gm();
    game.Frames(2);

    testgame::WalletOf(gm).EarnMoney(Money::Of(1500));
    EXPECT_EQ(testgame::WalletOf(gm).Balance().digits(), "2000");
    EXPECT_EQ(testgame::WalletOf(gm).LifetimeMoney().digits(), "2000");
    testgame::WalletOf(gm).EarnMoney(Money::Of(1000), Wallet::Earning::BalanceOnly, Wallet::Showing::AtOnce);
    EXPECT_EQ(testgame::WalletOf(gm).Balance().digits(), "3000");
    EXPECT_EQ(testgame::WalletOf(gm).LifetimeMoney().digits(), "2000");
    EXPECT_EQ(game.store().GetString("curmoney"), "3000");
    EXPECT_EQ(game.store().GetString("curmoneyAll"), "2000");

    EXPECT_FALSE(testgame::WalletOf(gm).TryPay(Price::InMoney(Money::Of(3001))));
    EXPECT_EQ(testgame::WalletOf(gm).Balance().digits(), "3000");
    EXPECT_TRUE(testgame::WalletOf(gm).TryPay(Price::InMoney(Money::Of(3000))));  // exactly the balance pays
    EXPECT_EQ(testgame::WalletOf(gm).Balance().digits(), "0");
    EXPECT_EQ(game.store().GetString("curmoney"), "0");
    EXPECT_EQ(testgame::WalletOf(gm).LifetimeMoney().digits(), "2000");  // spending never lowers the total

    testgame::WalletOf(gm).EarnStars(Money::Of(12345000));
    EXPECT_EQ(testgame::WalletOf(gm).Stars().Display(), "12,345K");
    EXPECT_FALSE(testgame::WalletOf(gm).TryPay(Price::InStars(Money::Of(12345001))));
    EXPECT_TRUE(testgame::WalletOf(gm).TryPay(Price::InStars(Money::Of(12345000))));
    EXPECT_EQ(testgame::WalletOf(gm).Stars().Display(), "0");
    EXPECT_EQ(game.store().GetString("starCount"), "0");

    testgame::WalletOf(gm).EarnDiamonds(Diamonds::Of(3));
    EXPECT_FALSE(testgame::WalletOf(gm).TryPay(Price::InDiamonds(Diamonds::Of(4))));
    EXPECT_EQ(testgame::WalletOf(gm).DiamondCount().count(), 3);
    EXPECT_TRUE(testgame::WalletOf(gm).TryPay(Price::InDiamonds(Diamonds::Of(3))));
    EXPECT_EQ(testgame::WalletOf(gm).DiamondCount().count(), 0);
    EXPECT_EQ(game.store().GetInt("jewel"), 0);

    // The rate is summed exactly and shown in display form: a small income is not lost against a
    // large one, and taking the large one away leaves the small one.
    testgame::WalletOf(gm).AddIncome(Money::Of(1234567));
    testgame::WalletOf(gm).AddIncome(Money::Of(500));
    EXPECT_EQ(testgame::WalletOf(gm).ShownIncomePerSecond().Display(), "1,235K");
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/MoneySecText"), "1,235K/s");
    testgame::WalletOf(gm).RemoveIncome(Money::Of(1234567));
    EXPECT_EQ(testgame::WalletOf(gm).ShownIncomePerSecond().Display(), "500");
    testgame::WalletOf(gm).RemoveIncome(Money::Of(500));
    EXPECT_EQ(testgame::WalletOf(gm).ShownIncomePerSecond().Display(), "0");
}
