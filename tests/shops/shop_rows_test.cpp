// The airplane shop's rows: prices and their growth, the discount, the lock and currency layout for
// the highest airplane level, affordability, and what a restart keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MoneySystem.h"
#include "hangar/AirplaneCatalogue.h"
#include "shops/AirplaneShopBuyButton.h"
#include "shops/ShopFixture.h"

namespace {

using testshops::ShopGame;

TEST(ShopRow, EveryPurchaseRaisesThePriceByTheBaseOverAHundredTimesThePurchaseCount) {
    struct Case {
        int level;
        std::vector<std::string> prices;  // before any purchase, then after each
    };
    const Case cases[] = {
        {1, {"100", "101", "103", "106", "110"}},
        {2, {"1,350", "1,363", "1,389", "1,428"}},
        // A price past six digits keeps only what its display form shows.
        {18, {"743,050K", "750,480K", "765,341K"}},
    };
    ShopGame game;
    game.Seed({}, 5, 1);
    game.Settle();
    for (const Case& c : cases) {
        AirplaneShopRow& row = game.Row(c.level);
        EXPECT_EQ(row.basePrice.Display(), c.prices[0]) << "level " << c.level;
        for (std::size_t i = 0; i < c.prices.size(); ++i) {
            EXPECT_EQ(row.undiscountedPrice.Display(), c.prices[i]) << "level " << c.level << " after " << i;
            EXPECT_EQ(row.price.Display(), c.prices[i]);
            EXPECT_EQ(row.purchases, static_cast<int>(i));
            row.RaisePrice();
        }
        const std::string name = "ShopAirplane" + std::to_string(c.level);
        EXPECT_EQ(game.store().GetInt(name, -1), static_cast<int>(c.prices.size()));
        EXPECT_EQ(game.store().GetString(name + "price"), row.price.Display());
        EXPECT_EQ(game.store().GetString(name + "dazheqianprice"), row.undiscountedPrice.Display());
    }
}

TEST(ShopRow, TheDiscountIsTakenFromTheUndiscountedPriceRoundingDown) {
    ShopGame game;
    game.Seed({}, 5, 8);
    // Discount step 4: half price.
    game.store().SetInt("airplaneDepreciateLevel", 4);
    game.store().SetFloat("airplaneDepreciate", 0.5f);
    game.Settle();
    AirplaneShopRow& row = game.Row(2);
    EXPECT_EQ(row.price.Display(), "675");
    row.RaisePrice();
    row.RaisePrice();
    EXPECT_EQ(row.undiscountedPrice.Display(), "1,389");
    EXPECT_EQ(row.price.Display(), "694");  // 1,389 x 50 / 100, rounded down
    // The step still comes from the undiscounted base: 1,389 + 13 x 3.
    row.RaisePrice();
    EXPECT_EQ(row.undiscountedPrice.Display(), "1,428");
    EXPECT_EQ(row.price.Display(), "714");
    // Money rows show the badge while a discount step is owned.
    game.OpenShop();
    EXPECT_TRUE(row.discountBadge->object().activeSelf());
    EXPECT_FALSE(game.Row(5).discountBadge->object().activeSelf());  // a diamond row at M = 8
    // Step 2 (75 %): 0.75 gives 75, and 1,428 x 75 / 100 is 1,071.
    game.wallet().BuyDiscountStep(2, 0.25f);
    row.ApplyDiscount();
    EXPECT_EQ(row.price.Display(), "1,071");
}

// The prices as the digit-text rule makes them: every step on digit strings, every result put in
// display form, the discount from the undiscounted price in whole percent, rounded down.
struct DigitTextPrices {
    std::string base, undiscounted, price;
    DigitTextPrices(int level, long percent) : percent_(percent) {
        const std::string income = MoneySystem::DigitsOf(AirplaneCatalogue::IncomeFigure(level, StandardTuning()));
        base = undiscounted = MoneySystem::DisplayOf(
            MoneySystem::MultiplyDigits(income, level == 1 ? "25" : std::to_string(25 * level + 100)));
        Discount();
    }
    void Raise(int purchases) {
        std::string step = MoneySystem::DivideDigits(MoneySystem::MultiplyDigits(MoneySystem::DigitsOf(base), "100"), "10000");
        if (step.empty()) step = "0";
        step = MoneySystem::MultiplyDigits(step, std::to_string(purchases));
        undiscounted = MoneySystem::DisplayOf(MoneySystem::AddDigits(MoneySystem::DigitsOf(undiscounted), step));
        Discount();
    }

private:
    void Discount() {
        price = percent_ < 0 ? undiscounted
                             : MoneySystem::DisplayOf(MoneySystem::DivideDigits(
                                   MoneySystem::MultiplyDigits(MoneySystem::DigitsOf(undiscounted), std::to_string(percent_)),
                                   "100"));
    }
    long percent_;
};

TEST(ShopRow, EveryLevelsPricesAtEveryPurchaseCountAndDiscountAreTheDigitRulesToTheDigit) {
    // A few prices as the game has always shown them, then the rule for every row.
    struct Spot {
        float discount;  // 0: no discount step
        int level, purchases;
        const char* price;
    };
    const Spot spots[] = {
        {0, 1, 4, "110"},       {0, 2, 3, "1,428"},      {0, 18, 2, "765,341K"},
        {0.5f, 2, 2, "694"},    {0.25f, 2, 3, "1,071"},  {0.05f, 3, 0, "3,158"},
        {0.25f, 3, 0, "2,493"},
    };
    for (const float discount : {0.0f, 0.05f, 0.25f, 0.5f, 0.85f}) {
        SCOPED_TRACE("discount " + std::to_string(discount));
        ShopGame game;
        game.Seed({}, 5, 1);
        game.Settle();
        if (discount > 0) game.wallet().BuyDiscountStep(1, discount);
        const long percent = discount > 0 ? std::lround(static_cast<double>(game.wallet().Discount()) * 100.0) : -1;
        for (int level = 1; level <= 46; ++level) {
            AirplaneShopRow& row = game.Row(level);
            row.ApplyDiscount();
            DigitTextPrices rule(level, percent);
            for (int purchases = 0; purchases <= 25; ++purchases) {
                if (purchases > 0) {
                    row.RaisePrice();
                    rule.Raise(purchases);
                }
                ASSERT_EQ(row.basePrice.Display(), rule.base) << "level " << level;
                ASSERT_EQ(row.undiscountedPrice.Display(), rule.undiscounted) << "level " << level << " after " << purchases;
                ASSERT_EQ(row.price.Display(), rule.price) << "level " << level << " after " << purchases;
                // What is kept is exactly what is shown and saved.
                ASSERT_EQ(row.price, Money::Display(rule.price));
                for (const Spot& spot : spots) {
                    if (spot.discount != discount || spot.level != level || spot.purchases != purchases) continue;
                    EXPECT_EQ(row.price.Display(), spot.price) << "level " << level << " after " << purchases;
                }
            }
        }
    }
}

// The layout of every row for a highest level M: 'm' money, a digit for that many diamonds, 'L' locked.
std::string Layout(ShopGame& game) {
    std::string out;
    for (int level = 1; level <= 46; ++level) {
        AirplaneShopRow& row = game.Row(level);
        const bool locked = row.lockButton->object().activeSelf();
        EXPECT_NE(locked, row.buttonPrice->object().activeSelf()) << "row " << level;
        if (locked) {
            out += 'L';
        } else if (row.soldIn == RowCurrency::inMoney) {
            EXPECT_EQ(row.currencyIcon->sprite, "ui/coin");
            EXPECT_EQ(row.priceText->text, row.price.Display());
            out += 'm';
        } else {
            EXPECT_EQ(row.currencyIcon->sprite, "ui/diamond");
            out += row.priceText->text;
        }
    }
    return out;
}

TEST(ShopRow, TheHighestLevelDecidesWhichRowsCostMoneyWhichDiamondsAndWhichAreLocked) {
    const std::string L40(40, 'L'), L41(41, 'L'), L44(44, 'L'), L45(45, 'L');
    struct Case {
        int maxLevel;
        std::string layout;
    };
    const Case cases[] = {
        {1, "m" + L45},
        {2, "m" + L45},
        {5, "m34" + std::string(43, 'L')},
        {6, "mm34" + std::string(42, 'L')},
        {10, "mmmmmm34" + std::string(38, 'L')},
        {45, std::string(41, 'm') + "34LLL"},
        {46, std::string(42, 'm') + "345L"},
    };
    for (const Case& c : cases) {
        ShopGame game;
        game.Seed({}, 5, c.maxLevel);
        game.Settle();
        game.OpenShop();
        EXPECT_EQ(Layout(game), c.layout) << "M = " << c.maxLevel;
        // A locked row shows its level on the lock.
        EXPECT_EQ(game.Row(46).lockButton->object().FindChild("Text")->GetComponent<sky::Text>()->text, "Lv. 46");
    }
}

TEST(ShopRow, AnUnaffordableRowIsTintedAndTakesNoPressOrTap) {
    ShopGame game;
    game.Seed({}, 5, 6);
    game.store().SetString("curmoney", "1350");  // exactly row 2's price
    game.store().SetInt("jewel", 3);
    game.Settle();
    game.OpenShop();
    auto affordable = [&](int level) {
        sky::Object& button = game.BuyButton(level);
        const bool enabled = button.GetComponent<sky::Button>()->enabled();
        EXPECT_EQ(button.GetComponent<AirplaneShopBuyButton>()->enabled(), enabled);
        const sky::Color c = button.GetComponent<sky::Image>()->color;
        EXPECT_EQ(c, enabled ? sky::Color::White() : (sky::Color{0, 0, 0, 150.0f / 255.0f})) << "row " << level;
        return enabled;
    };
    EXPECT_TRUE(affordable(1));
    EXPECT_TRUE(affordable(2));   // money equal to the price pays it
    EXPECT_TRUE(affordable(3));   // 3 diamonds pay a 3-diamond row
    EXPECT_FALSE(affordable(4));  // but not a 4-diamond one
    testgame::SetBalance(game.wallet(), Money::Digits("1349"));
    testgame::SetDiamonds(game.wallet(), 2);
    game.Frames(1);
    EXPECT_TRUE(affordable(1));
    EXPECT_FALSE(affordable(2));
    EXPECT_FALSE(affordable(3));
    // A tap on the tinted row buys nothing.
    game.Tap(game.BuyButton(2));
    EXPECT_EQ(game.Row(2).purchases, 0);
    EXPECT_EQ(game.Money(), "1349");
}

TEST(ShopRow, ARestartKeepsCountsAndBothPricesAndTheSameGrowthStep) {
    ShopGame game;
    game.Seed({}, 5, 8);
    game.store().SetInt("airplaneDepreciateLevel", 4);
    game.store().SetFloat("airplaneDepreciate", 0.5f);
    game.Settle();
    game.Row(2).RaisePrice();
    game.Row(2).RaisePrice();
    game.Row(1).RaisePrice();
    game.Frames(1);
    game.Restart();
    game.Settle();
    AirplaneShopRow& row = game.Row(2);
    EXPECT_EQ(row.purchases, 2);
    EXPECT_EQ(row.undiscountedPrice.Display(), "1,389");
    EXPECT_EQ(row.price.Display(), "694");
    EXPECT_EQ(row.basePrice.Display(), "1,350");
    EXPECT_EQ(game.Row(1).price.Display(), "50");  // 101 at half price
    EXPECT_EQ(game.Row(3).purchases, 0);
    row.RaisePrice();
    EXPECT_EQ(row.undiscountedPrice.Display(), "1,428");
}

}  // namespace
