// The airplane shop and the quick buy through the real binary: the shop_*.txt scripts in
// tests/scenarios, their JSON lines read as a player (or an outside check) would see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Scenario.h"

namespace {

using testscenario::At;
using testscenario::RunScript;
using testscenario::Saved;
using testscenario::SpriteAt;
using testscenario::TextAt;

// Both paths end in a slash, so a caller appends the object's name directly.
const std::string kRows = "Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopAirplanes/ShopAirplanesViewport/planesCounts/";
const std::string kQuick = "Canvas/BG/MaininterfaceShop/";

// The row's name occurs twice, once as the container and again as the prefix of each object under
// RowView. RowPath(2, "Buy") therefore ends in "ShopAirplane2/RowView/ShopAirplane2Buy".
std::string RowPath(int level, const std::string& part) {
    const std::string row = "ShopAirplane" + std::to_string(level);
    return kRows + row + "/RowView/" + row + part;
}
// The price object sits below the Buy object and carries the row's name again, so the name is
// spelled out a third time inside the part. The text is a money price or a bare diamond count,
// depending on the row's currency.
std::string PriceShown(const testjson::Value& dump, int level) {
    return TextAt(dump, RowPath(level, "Buy/ShopAirplane" + std::to_string(level) + "Price"));
}
std::string LockShown(const testjson::Value& dump, int level) {
    return TextAt(dump, RowPath(level, "Lock/Text"));
}
// -1 stands for a key that was never written, which keeps it apart from a stored 0.
int SavedInt(const testjson::Value& dump, const std::string& key) {
    const auto& store = dump["store"];
    return store.has(key) ? static_cast<int>(store[key]["i"].num()) : -1;
}
// The analytics actions of a dump as "name key=value".
std::vector<std::string> Actions(const testjson::Value& dump) {
    std::vector<std::string> out;
    for (const auto& e : dump["events"].arr()) {
        // Events for other receivers share the list, so they are dropped here; otherwise back()
        // could return one of them.
        if (e["to"].str() != "analytics") continue;
        std::string line = e["name"].str();
        // An event without parameters has a null here and is listed by its name alone.
        if (!e["params"].isNull())
            for (const auto& [k, v] : e["params"].obj()) line += " " + k + "=" + v.str();
        out.push_back(line);
    }
    return out;
}

// Purchase n adds n times a hundredth of the base price, rounded down. Row 1 steps by 1: 100, 101,
// 103, 106, 110. Row 2 steps by 13: 1,350, then 1,363, then 1,389.
TEST(ShopScenario, PricesGrowWithEveryPurchaseAndARestartKeepsThem) {
    const auto d = RunScript("shop_prices.txt");
    // Fatal on purpose: the lines below index the dumps directly.
    ASSERT_EQ(d.size(), 8u);
    // One column per dump. Dumps 1 to 3 each follow a purchase of row 1, dumps 4 and 5 one of row
    // 2, and dump 7 the last one of row 1.
    const char* level1[] = {"100", "101", "103", "106", "106", "106", "106", "110"};
    const char* level2[] = {"1,350", "1,350", "1,350", "1,350", "1,363", "1,389", "1,389", "1,389"};
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(PriceShown(d[i], 1), level1[i]) << "dump " << i;
        EXPECT_EQ(PriceShown(d[i], 2), level2[i]) << "dump " << i;
    }
    EXPECT_EQ(Saved(d[5], "ShopAirplane1price"), "106");
    EXPECT_EQ(SavedInt(d[5], "ShopAirplane1"), 3);
    EXPECT_EQ(Saved(d[5], "ShopAirplane2dazheqianprice"), "1,389");
    EXPECT_EQ(SavedInt(d[5], "ShopAirplane2"), 2);
    // 100 + 101 + 103 + 1,350 + 1,363 paid; each purchase stood in its own slot's box.
    EXPECT_EQ(Saved(d[5], "curmoney"), "96983");
    // Three purchases of row 1 and two of row 2 fill slots 1 to 5, so the fifth holds a level 2
    // and the sixth is still empty.
    EXPECT_EQ(Saved(d[5], "GirdGrid5"), "2/False");
    EXPECT_EQ(Saved(d[5], "GirdGrid6"), "null/False");
    EXPECT_EQ(d[5]["popup"].str(), "Purchased!");
    // After the restart the fourth purchase of row 1 still adds 4, from the base price.
    EXPECT_EQ(SavedInt(d[7], "ShopAirplane1"), 4);
    // 96,983 - 106: a purchase costs the price shown before it, and only then does the price rise
    // to 110.
    EXPECT_EQ(Saved(d[7], "curmoney"), "96877");
}

// For M from 5 to 45, rows up to M - 4 cost money, the next two cost 3 and 4 diamonds, and the
// rest are locked. At M = 46 row 45 opens as well, for 5 diamonds.
TEST(ShopScenario, TheHighestLevelLaysOutMoneyDiamondAndLockedRows) {
    const auto d = RunScript("shop_layout.txt");
    ASSERT_EQ(d.size(), 4u);
    // M = 1
    EXPECT_EQ(PriceShown(d[0], 1), "100");
    for (int level = 2; level <= 6; ++level) EXPECT_EQ(LockShown(d[0], level), "Lv. " + std::to_string(level));
    EXPECT_EQ(SpriteAt(d[0], RowPath(1, "Buy/ShopAirplane1Currency")), "ui/coin");
    // M = 5
    EXPECT_EQ(PriceShown(d[1], 1), "100");
    EXPECT_EQ(PriceShown(d[1], 2), "3");
    EXPECT_EQ(SpriteAt(d[1], RowPath(2, "Buy/ShopAirplane2Currency")), "ui/diamond");
    EXPECT_EQ(PriceShown(d[1], 3), "4");
    EXPECT_EQ(LockShown(d[1], 4), "Lv. 4");
    EXPECT_EQ(LockShown(d[1], 5), "Lv. 5");
    // M = 6
    EXPECT_EQ(PriceShown(d[2], 2), "1,350");
    EXPECT_EQ(PriceShown(d[2], 3), "3");
    EXPECT_EQ(PriceShown(d[2], 4), "4");
    EXPECT_EQ(LockShown(d[2], 5), "Lv. 5");
    // M = 46, flung to the end of the list: rows 41-46 in sight.
    EXPECT_EQ(TextAt(d[3], RowPath(40, "Name")), "<hidden>");
    EXPECT_EQ(SpriteAt(d[3], RowPath(42, "Buy/ShopAirplane42Currency")), "ui/coin");
    EXPECT_EQ(PriceShown(d[3], 43), "3");
    EXPECT_EQ(PriceShown(d[3], 44), "4");
    EXPECT_EQ(PriceShown(d[3], 45), "5");
    EXPECT_EQ(LockShown(d[3], 46), "Lv. 46");
    // 4 diamonds pay the 3- and 4-diamond rows, not the 5-diamond one, which is tinted.
    EXPECT_EQ(At(d[3], RowPath(44, "Buy"))->operator[]("alpha").num(), 1.0);
    // The tolerance absorbs the rounding of 150/255 when it is written out as decimal text.
    EXPECT_NEAR(At(d[3], RowPath(45, "Buy"))->operator[]("alpha").num(), 150.0 / 255.0, 1e-3);
}

TEST(ShopScenario, AFullHangarChargesNothing) {
    const auto d = RunScript("shop_full.txt");
    ASSERT_EQ(d.size(), 2u);
    for (const auto& dump : d) {
        EXPECT_EQ(Saved(dump, "curmoney"), "5000");
        EXPECT_EQ(dump["popup"].str(), "The hangar is full!");
        EXPECT_EQ(Actions(dump).back(), "android5_MaininterfaceShop onclick=The parking apron is full");
        // The count is written by a purchase, so a refused one must leave the key absent, not 0.
        EXPECT_FALSE(dump["store"].has("ShopAirplane1"));
        EXPECT_EQ(Saved(dump, "GirdGrid3"), "3/False");
    }
}

TEST(ShopScenario, ADiamondPurchaseRaisesTheRowsMoneyPriceToo) {
    const auto d = RunScript("shop_diamond.txt");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(PriceShown(d[0], 3), "4");
    // Row 3 cost 4 diamonds, so 10 were held before.
    EXPECT_EQ(SavedInt(d[1], "jewel"), 6);
    EXPECT_EQ(Saved(d[1], "curmoney"), "300");
    EXPECT_EQ(SavedInt(d[1], "ShopAirplane3"), 1);
    EXPECT_EQ(Saved(d[1], "ShopAirplane3dazheqianprice"), "3,358");  // 3,325 + 33
    // The raised money price is only stored; the button goes on showing the diamond price.
    EXPECT_EQ(PriceShown(d[1], 3), "4");
    EXPECT_EQ(d[1]["popup"].str(), "Purchased!");
    EXPECT_EQ(Saved(d[1], "GirdGrid1"), "3/False");
}

TEST(ShopScenario, QuickBuyOffersByPlayerLevelAndExactMoneyBuysLeavingZero) {
    const auto d = RunScript("shop_quickbuy.txt");
    ASSERT_EQ(d.size(), 3u);
    // Level 1, M = 10: level 9 at row 9's money price (1,663 x 325).
    EXPECT_EQ(SpriteAt(d[0], kQuick + "MaininterfaceShopImage"), "qietu/Airplanes/9-1");
    EXPECT_EQ(TextAt(d[0], kQuick + "MaininterfaceShopPrice"), "540,475");
    // Level 2: level 5.
    EXPECT_EQ(SpriteAt(d[1], kQuick + "MaininterfaceShopImage"), "qietu/Airplanes/5-1");
    // At M = 10 row 6 is the highest money row and the offer is one below it; 85 x 225 gives
    // 19,125.
    EXPECT_EQ(TextAt(d[1], kQuick + "MaininterfaceShopPrice"), "19,125");
    // Exactly 19,125 buys it into the first free slot, with no box and no popup.
    EXPECT_EQ(Saved(d[2], "curmoney"), "0");
    EXPECT_EQ(Saved(d[2], "GirdGrid2"), "5/False");
    // The quick buy counts on the same row as the shop, so the next offer rises by 191, a
    // hundredth of 19,125 rounded down.
    EXPECT_EQ(SavedInt(d[2], "ShopAirplane5"), 1);
    EXPECT_EQ(TextAt(d[2], kQuick + "MaininterfaceShopPrice"), "19,316");
    EXPECT_TRUE(d[2]["popup"].isNull());
    EXPECT_EQ(Actions(d[2]).back(), "android5_MaininterfaceShop onclick=buy");
}

}  // namespace
