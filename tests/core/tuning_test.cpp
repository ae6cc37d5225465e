// The tuning table: names and values are checked as a designer types them, the game reads its
// numbers from the table where it uses them (the gift box, the offline cap, the boost, the
// catalogue, the shop's growth), and every earning and spending is noted in the ledger with its
// account, as the balance report counts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/EconomyLedger.h"
#include "core/OfflineEarningsPanel.h"
#include "core/Tuning.h"
#include "hangar/AirplaneCatalogue.h"
#include "shops/ShopFixture.h"

namespace {

// The game's own table with `values` set.
Tuning Tuned(const std::vector<std::pair<std::string, std::string>>& values) {
    Tuning t;
    std::string error;
    for (const auto& [name, value] : values) EXPECT_TRUE(SetTuningValue(t, name, value, error)) << error;
    return t;
}

TEST(Tuning, NamesAndValuesAreCheckedAsTyped) {
    Tuning t;
    std::string error;
    EXPECT_TRUE(SetTuningValue(t, "airplane.18.income", "1500000", error)) << error;
    EXPECT_EQ(t.airplaneIncome[17], "1,500K");  // kept in the catalogue's display form
    EXPECT_TRUE(SetTuningValue(t, "airplane.1.price", "2,000K", error)) << error;
    EXPECT_EQ(t.airplanePrice[0], "2,000K");
    EXPECT_TRUE(SetTuningValue(t, "wheel.money", "123456789", error)) << error;
    EXPECT_EQ(t.wheelMoney, "123456789");  // digits as given, not rounded to a display
    EXPECT_TRUE(SetTuningValue(t, " task.threshold.4 ", " 80 ", error)) << error;
    EXPECT_EQ(t.taskThresholds[3], 80);
    EXPECT_TRUE(SetTuningValue(t, "gift_box.interval", "12.5", error)) << error;
    EXPECT_FLOAT_EQ(t.giftBoxSeconds, 12.5f);

    const struct {
        const char* name;
        const char* value;
        const char* says;
    } refused[] = {
        {"gift_box.intervall", "5", "no tuning number is called 'gift_box.intervall'"},
        {"airplane.0.income", "5", "no tuning number is called"},
        {"airplane.47.price", "5", "no tuning number is called"},
        {"airplane.3.speed", "5", "no tuning number is called"},
        {"airplane.3.income", "0", "an amount of money above 0"},
        {"airplane.3.income", "12a", "an amount of money above 0"},
        {"boost.multiplier", "0.5", "from 1 to 100"},
        {"offline.cap", "-1", "whole number of seconds"},
        {"offline.cap", "1.5", "whole number of seconds"},
        {"task.threshold.5", "3", "no tuning number is called"},
        {"task.threshold.1", "0", "at least 1"},
        {"shop.price_growth", "nan", "a percentage"},
    };
    for (const auto& r : refused) {
        Tuning before;
        EXPECT_FALSE(SetTuningValue(before, r.name, r.value, error)) << r.name << "=" << r.value;
        EXPECT_NE(error.find(r.says), std::string::npos) << r.name << "=" << r.value << ": " << error;
    }
    // Every name the table takes is listed for the help and the README.
    std::vector<std::string> names;
    for (const TuningName& n : TuningNames()) names.push_back(n.name);
    for (const char* n : {"gift_box.interval", "airplane.N.income", "airplane.N.price", "shop.price_growth",
                          "boost.multiplier", "offline.cap", "wheel.money", "task.threshold.1", "task.reward.4",
                          "daily_task.reward"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(Tuning, TheCatalogueAndTheShopPricesFollowTheTable) {
    EXPECT_EQ(AirplaneCatalogue::IncomeFigure(5, StandardTuning()), "85");
    EXPECT_EQ(AirplaneShopRow::BasePrice(5, "85", StandardTuning()).Display(), "19,125");
    const Tuning tuned = Tuned({{"airplane.5.income", "1000"}, {"airplane.6.price", "777"}});
    EXPECT_EQ(AirplaneCatalogue::IncomeFigure(5, tuned), "1,000");
    EXPECT_EQ(AirplaneCatalogue::IncomeFigure(4, tuned), "40");
    EXPECT_EQ(AirplaneShopRow::BasePrice(6, "178", tuned).Display(), "777");
    EXPECT_EQ(AirplaneShopRow::BasePrice(5, "85", tuned).Display(), "19,125");
}

TEST(Tuning, TheGameReadsTheGiftBoxTheOfflineCapAndTheBoostFromTheTable) {
    testgame::GameFixture game;
    game.tuning = Tuned({{"gift_box.interval", "5"}, {"offline.cap", "600"}, {"boost.multiplier", "3"}});
    // A game beside it, given nothing, plays with the game's own numbers.
    testgame::GameFixture standard;
    GameManager& gm = game.gm();
    standard.Wait(2.5);
    EXPECT_EQ(standard.gm().giftBoxPeriod, 30.0f);
    game.Wait(2.5);  // past the start page and the cold start's check
    EXPECT_EQ(gm.giftBoxPeriod, 5.0f);

    // An hour away at 1 a second pays the ten minutes of the cap.
    Wallet& wallet = game.wallet();
    wallet.AddIncome(Money::Of(1));
    game.host().Background();
    game.services().manualClock->Advance(std::chrono::hours(1));
    game.host().Return();
    game.Wait(2.1);
    OfflineEarningsPanel& offline = game.scene().Require<OfflineEarningsPanel>("the offline panel");
    ASSERT_TRUE(offline.object().activeSelf());
    EXPECT_EQ(offline.offlineAmount.Display(), "600");

    // The top bar's rate while boosted.
    wallet.AddIncome(Money::Of(99));
    wallet.SetBoosted(true);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/MoneySecText"), "300/s");
}

TEST(Tuning, AQuickBuyRaisesThePriceByTheTablesGrowthAndTheLedgerNotesIt) {
    std::vector<std::string> notes;
    ledger::EconomyLedger ledger([&](ledger::Currency c, bool earned, std::string_view account, const Money& amount) {
        if (c == ledger::Currency::Money && !earned) notes.push_back(std::string(account) + " " + amount.digits());
    });
    testshops::ShopGame game;
    game.tuning = Tuned({{"shop.price_growth", "10"}});
    // Another game's spending goes to its own ledger, if any: not to this one.
    testshops::ShopGame other;
    other.Seed({{1, "2/False"}}, 2, 10);
    other.store().SetString("curmoney", "20000");
    other.Settle();
    other.QuickBuy();
    ASSERT_EQ(other.Money(), "875");
    game.Seed({{1, "2/False"}}, 2, 10);
    game.store().SetString("curmoney", "20000");
    game.Settle();
    ASSERT_EQ(game.Quick().priceText->text, "19,125");
    game.scene().Provide(ledger);
    game.QuickBuy();
    game.scene().Withdraw(ledger);
    EXPECT_EQ(game.Money(), "875");
    EXPECT_EQ(notes, std::vector<std::string>{"quick_buy 19125"});
    EXPECT_EQ(game.Quick().priceText->text, "21,037");  // 19,125 + a tenth of it, once
}

}  // namespace
