// The star exchange and the upgrades tab through the real binary: the stars_*.txt scripts in
// tests/scenarios, read as a player (or an outside check) would see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Scenario.h"

namespace {

using testscenario::At;
using testscenario::RunScript;
using testscenario::Saved;
using testscenario::Shown;
using testscenario::TextAt;

const std::string kBox = "Canvas/HMIALL/MoneyCashBG(Clone)/MoneyCashBox/";
const std::string kField = kBox + "MoneyCashField/MoneyCashFieldText";
const std::string kStars = "Canvas/BG/TopBar/StarCounter/StarText";
const std::string kRows = "Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopOthers/ShopOthersViewport/othersCounts/";

bool Interactable(const testjson::Value& dump, const std::string& path) {
    const auto* o = At(dump, path);
    return o != nullptr && (*o)["interactable"].boolean();
}

}  // namespace

TEST(StarsScenario, TheCountFieldTakesSevenDigitsAndTheExchangeNeedsMoreMoneyThanItCosts) {
    const auto dumps = RunScript("stars_exchange.txt");
    ASSERT_EQ(dumps.size(), 6u);
    EXPECT_EQ(TextAt(dumps[0], kField), "12");
    EXPECT_EQ(TextAt(dumps[0], kBox + "MoneyCashCost/MoneyCashCostText"), "120,000");
    EXPECT_FALSE(Interactable(dumps[0], kBox + "MoneyCashConfirm"));
    EXPECT_EQ(TextAt(dumps[1], kField), "5");
    EXPECT_EQ(TextAt(dumps[2], kField), "1234567");
    EXPECT_EQ(TextAt(dumps[3], kField), "2");
    EXPECT_EQ(TextAt(dumps[3], kBox + "MoneyCashGets/MoneyCashGetsText"), "2");
    EXPECT_EQ(TextAt(dumps[3], kBox + "MoneyCashCost/MoneyCashCostText"), "20,000");
    EXPECT_TRUE(Interactable(dumps[3], kBox + "MoneyCashConfirm"));
    EXPECT_FALSE(Shown(dumps[3], "Canvas/BG/PlayerLevel"));

    EXPECT_EQ(dumps[4]["popup"].str(), "Purchased!");
    EXPECT_EQ(Saved(dumps[4], "curmoney"), "1");
    EXPECT_EQ(Saved(dumps[4], "curmoneyAll"), "500");  // the first run's, untouched
    EXPECT_EQ(Saved(dumps[4], "starCount"), "2");
    EXPECT_EQ(TextAt(dumps[4], kStars), "2");
    // After the restart: the stars as saved, the panel closed, the level bar back.
    EXPECT_EQ(TextAt(dumps[5], kStars), "2");
    EXPECT_FALSE(Shown(dumps[5], kBox));
    EXPECT_TRUE(Shown(dumps[5], "Canvas/BG/PlayerLevel"));
}

TEST(StarsScenario, AnUpgradeBoughtWithExactlyItsPriceStaysOwnedAfterARestart) {
    const auto dumps = RunScript("stars_upgrades.txt");
    ASSERT_EQ(dumps.size(), 3u);
    const std::string first = kRows + "ShopOtherEarnings10/RowView/ShopOtherEarnings10";
    EXPECT_EQ(TextAt(dumps[0], first + "Explain"), "Airplane earnings +10%");
    EXPECT_EQ(TextAt(dumps[0], first + "Buy/Text"), "100");
    EXPECT_EQ(TextAt(dumps[0], "Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopOthers/ShopOthersStars/ShopOthersStarsText"),
              "100");
    EXPECT_EQ(dumps[1]["popup"].str(), "Purchased!");
    EXPECT_EQ(Saved(dumps[1], "starCount"), "0");
    EXPECT_EQ(dumps[1]["store"]["airplaneEarningsLevel"]["i"].num(), 1);
    EXPECT_NEAR(dumps[1]["store"]["airplaneEarnings"]["f"].num(), 1.1, 1e-6);
    EXPECT_EQ(TextAt(dumps[1], "Canvas/BG/TopBar/EarningsText"), "x1.1");
    EXPECT_FALSE(Shown(dumps[1], first + "Buy"));
    EXPECT_TRUE(Shown(dumps[1], first + "Bought"));
    // The next step is for sale at once, not locked until the tab opens again.
    EXPECT_TRUE(Shown(dumps[1], kRows + "ShopOtherEarnings20/RowView/ShopOtherEarnings20Buy"));
    EXPECT_FALSE(Shown(dumps[1], kRows + "ShopOtherEarnings20/RowView/ShopOtherEarnings20Lock"));
    // After the restart the next step leads the list and the bought one went to its end.
    EXPECT_EQ(TextAt(dumps[2], "Canvas/BG/TopBar/EarningsText"), "x1.1");
    EXPECT_TRUE(Shown(dumps[2], kRows + "ShopOtherEarnings20/RowView/ShopOtherEarnings20Buy"));
    EXPECT_FALSE(Shown(dumps[2], first));  // at the end of the list, out of sight
}

TEST(StarsScenario, AnEmptiedFieldReadsZeroAndTheKeysTypedAfterItReadAsTheyAreTyped) {
    const auto dumps = RunScript("stars_field_typing.txt");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(TextAt(dumps[0], kField), "0");
    EXPECT_EQ(TextAt(dumps[1], kField), "123");
    EXPECT_EQ(TextAt(dumps[1], kBox + "MoneyCashGets/MoneyCashGetsText"), "123");
    EXPECT_EQ(TextAt(dumps[1], kBox + "MoneyCashCost/MoneyCashCostText"), "1,230K");
}
