// Buying: a shop row into a gift box, the quick buy straight into a slot, the quick-buy offer, a full
// hangar, and what a level-up refreshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TutorialDim.h"
#include "presentation/RollingMoneyCounter.h"
#include "presentation/ShopMoneyBar.h"
#include "shops/DiamondButtonPress.h"
#include "shops/ShopFixture.h"

namespace {

using testshops::ShopGame;

TEST(ShopBuy, ARowIsBoughtIntoABoxInTheFirstFreeSlotAndPaidInMoney) {
    ShopGame game;
    // Level 5: six open slots; 1 and 2 hold airplanes.
    game.Seed({{1, "3/False"}, {2, "4/False"}}, 5, 8);
    game.store().SetString("curmoney", "10000");
    game.Settle();
    const std::size_t cursor = game.Cursor();
    game.BuyInShop(3);  // a money row at M = 8: 3,325
    HangarGiftBox* box = game.BoxOn(3);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->object().GetComponent<sky::Image>()->sprite, "ui/shop_box");
    EXPECT_TRUE(game.Grid(3).hasBox);
    EXPECT_EQ(game.BoxedLevel(3), 3);
    EXPECT_FALSE(box->hiddenAirplane->activeSelf());
    EXPECT_EQ(game.Record(3), "3/False");
    EXPECT_EQ(game.Popup(), "Purchased!");
    EXPECT_EQ(game.Money(), "6675");
    EXPECT_EQ(game.store().GetString("curmoney"), "6675");
    EXPECT_EQ(game.Row(3).purchases, 1);
    EXPECT_EQ(game.Row(3).undiscountedPrice.Display(), "3,358");
    const auto actions = game.Actions(cursor);
    EXPECT_EQ(actions.back(), "android5_Shop airplane=3");
    // The box falls from high above the slot, lands and opens by itself.
    game.Wait(7);
    EXPECT_EQ(game.BoxOn(3), nullptr);
    EXPECT_EQ(game.LevelIn(3), 3);
    EXPECT_TRUE(game.Grid(3).heldAirplane->ActiveInHierarchy());
    // The next purchase takes the next free slot.
    game.BuyInShop(1);
    EXPECT_NE(game.BoxOn(4), nullptr);
    EXPECT_EQ(game.BoxedLevel(4), 1);
}

TEST(ShopBuy, WithEveryOpenSlotTakenNothingIsChargedAndTheApronIsFull) {
    ShopGame game;
    // Level 1: three open slots, two with airplanes and one with a box; slot 4 is shut and empty.
    game.Seed({{1, "1/False"}, {2, "1/False"}}, 1, 5);
    game.store().SetString("curmoney", "5000");
    game.store().SetInt("jewel", 9);
    game.Settle();
    game.Levels().DropAirplaneBox(1, 1.0f);
    ASSERT_NE(game.BoxOn(3), nullptr);
    const std::size_t cursor = game.Cursor();
    game.OpenShop();
    // With no slot left without an airplane (the box holds one) the button does not even go down.
    sky::Object& buy = game.BuyButton(1);
    // The finger stays where it pressed while the panel pops open around it.
    const sky::Vec2 finger = buy.WorldPosition();
    game.host().input().PointerDown(finger);
    game.Wait(0.35);
    EXPECT_EQ(buy.localScale.x, 1.0f);
    game.host().input().PointerUp(finger);
    game.Frames(1);
    EXPECT_EQ(game.Popup(), "The hangar is full!");
    game.BuyInShop(2);  // diamonds
    EXPECT_EQ(game.Money(), "5000");
    EXPECT_EQ(game.wallet().DiamondCount().count(), 9);
    EXPECT_EQ(game.Row(1).purchases, 0);
    EXPECT_EQ(game.Row(1).price.Display(), "100");
    EXPECT_EQ(game.Row(2).purchases, 0);
    EXPECT_EQ(game.BoxOn(4), nullptr);
    EXPECT_EQ(game.Record(4), "<absent>");
    const auto actions = game.Actions(cursor);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "android5_MaininterfaceShop onclick=The parking apron is full"), 2);
    // The quick buy refuses the same way.
    game.Frames(120);
    game.QuickBuy();
    EXPECT_EQ(game.Popup(), "The hangar is full!");
    EXPECT_EQ(game.Money(), "5000");
}

TEST(ShopPanel, OpeningSwapsTheLevelBarForTheShopsMoneyAndClosingPutsItBack) {
    ShopGame game;
    game.Seed({}, 5, 8);
    game.store().SetString("curmoney", "12345");
    game.Settle();
    sky::Object& panel = *game.MainButton().shopPanel;
    sky::Object& levelBar = game.scene().Service<PlayerLevel>()->object();
    sky::Object& moneyBar = game.scene().Require<ShopMoneyBar>("the shop's money bar").object();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(moneyBar.activeSelf());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(panel));
    const std::size_t cursor = game.Cursor();
    game.OpenShop();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(moneyBar.activeSelf());
    EXPECT_FALSE(levelBar.activeSelf());
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(panel));
    auto* shopMoney = moneyBar.GetComponentInChildren<RollingMoneyCounter>(true);
    EXPECT_EQ(shopMoney->Digit(0), 5);
    EXPECT_EQ(shopMoney->Digit(4), 1);
    // A purchase shows the new balance at once on the shop's own display.
    game.BuyInShop(2);  // 1,350
    EXPECT_EQ(shopMoney->Digit(0), 5);
    EXPECT_EQ(shopMoney->Digit(3), 0);
    EXPECT_EQ(shopMoney->Digit(4), 1);  // 10,995

    game.Tap(game.Panel().others->object());
    EXPECT_TRUE(game.Panel().upgradesContent->activeSelf());
    EXPECT_FALSE(game.Panel().airplanesContent->activeSelf());
    EXPECT_TRUE(game.Panel().others->object().FindChild("sanjiao")->activeSelf());
    EXPECT_FALSE(game.Panel().airplanes->object().FindChild("sanjiao")->activeSelf());
    game.Tap(game.Find("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopClose"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(moneyBar.activeSelf());
    EXPECT_TRUE(levelBar.activeSelf());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(panel));
    // Hidden, the panel is back on its airplanes tab.
    EXPECT_TRUE(game.Panel().airplanesContent->activeSelf());
    EXPECT_FALSE(game.Panel().upgradesContent->activeSelf());
    const auto actions = game.Actions(cursor);
    EXPECT_EQ(actions.front(), "android5_Shop open=");
    EXPECT_EQ(actions.back(), "android5_Shop turnoff=");
}

TEST(ShopBuy, ADiamondRowCostsItsDiamondsAndStillRaisesItsMoneyPrice) {
    ShopGame game;
    game.Seed({}, 5, 5);  // row 2: 3 diamonds, row 3: 4 diamonds
    game.store().SetString("curmoney", "100");
    game.store().SetInt("jewel", 7);
    game.Settle();
    game.BuyInShop(3);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 3);
    EXPECT_EQ(game.store().GetInt("jewel", -1), 3);
    EXPECT_EQ(game.Money(), "100");
    EXPECT_EQ(game.Popup(), "Purchased!");
    AirplaneShopRow& row = game.Row(3);
    EXPECT_EQ(row.purchases, 1);
    EXPECT_EQ(row.undiscountedPrice.Display(), "3,358");
    EXPECT_EQ(game.store().GetString("ShopAirplane3dazheqianprice"), "3,358");
    // The diamond price never grows.
    game.Frames(1);
    EXPECT_EQ(row.priceText->text, "4");
    EXPECT_EQ(game.BoxedLevel(1), 3);
}

TEST(QuickBuy, OffersOneRowBelowTheHighestMoneyRowFromPlayerLevelTwoOn) {
    struct Case {
        int level, maxLevel, offered;
    };
    const Case cases[] = {
        {2, 10, 5},  // rows 1-6 money, 7-8 diamonds, 9-10 locked: row 6 found, 5 offered
        {1, 10, 9},  // level 1 skips the walk: row 9, locked in the shop, is offered in money
        {1, 3, 2},
        {5, 1, 1},
        {5, 2, 1},
        {5, 46, 41},  // row 45 costs diamonds: the walk stops at 42
    };
    for (const Case& c : cases) {
        ShopGame game;
        game.Seed({}, c.level, c.maxLevel);
        game.Settle();
        QuickBuyButton& quick = game.Quick();
        EXPECT_EQ(quick.offeredLevel, c.offered) << "level " << c.level << ", M = " << c.maxLevel;
        EXPECT_EQ(quick.priceText->text, game.Row(c.offered).price.Display());
        EXPECT_EQ(quick.airplaneImage->sprite, "qietu/Airplanes/" + std::to_string(c.offered) + "-1");
        EXPECT_FALSE(game.MainButton().shopPanel->activeSelf()) << "the panel hides again once its rows started";
    }
}

TEST(QuickBuy, MoneyEqualToThePriceBuysStraightIntoASlotAndLeavesZero) {
    ShopGame game;
    game.Seed({{1, "2/False"}}, 2, 10);
    game.store().SetString("curmoney", "19125");  // level 5's price
    game.Settle();
    QuickBuyButton& quick = game.Quick();
    ASSERT_EQ(quick.priceText->text, "19,125");
    const std::size_t cursor = game.Cursor();
    // No press animation at money equal to the price.
    sky::Object& button = quick.object();
    game.host().input().PointerDown(button.WorldPosition());
    game.Wait(0.3);
    EXPECT_EQ(button.localScale, (sky::Vec2{1, 1}));
    game.host().input().PointerUp(button.WorldPosition());
    game.Frames(1);
    EXPECT_EQ(game.Money(), "0");
    EXPECT_EQ(game.store().GetString("curmoney"), "0");
    EXPECT_EQ(game.LevelIn(2), 5);
    EXPECT_EQ(game.BoxOn(2), nullptr);
    EXPECT_EQ(game.Record(2), "5/False");
    EXPECT_EQ(game.Popup(), "<none>");
    EXPECT_EQ(game.Row(5).purchases, 1);
    EXPECT_EQ(quick.priceText->text, "19,316");  // re-offered at once: 19,125 + 191
    EXPECT_EQ(game.Actions(cursor).back(), "android5_MaininterfaceShop onclick=buy");

    // One short of the price: nothing but the log entry.
    testgame::SetBalance(game.wallet(), Money::Digits("19315"));
    const std::size_t before = game.Cursor();
    game.QuickBuy();
    EXPECT_EQ(game.Money(), "19315");
    EXPECT_EQ(game.LevelIn(3), 0);
    EXPECT_EQ(game.Actions(before), std::vector<std::string>{"android5_MaininterfaceShop onclick=no money"});

    // With more money the button is pressed down and comes back.
    testgame::SetBalance(game.wallet(), Money::Digits("100000"));
    game.host().input().PointerDown(button.WorldPosition());
    game.Wait(0.35);
    EXPECT_FLOAT_EQ(button.localScale.x, 0.8f);
    game.host().input().PointerUp(button.WorldPosition());
    game.Wait(0.35);
    EXPECT_FLOAT_EQ(button.localScale.x, 1.0f);
    EXPECT_EQ(game.LevelIn(3), 5);
}

TEST(QuickBuy, DuringTheTutorialABuyEndsTheBuyStep) {
    ShopGame game;
    // A restart into the buy step; the bought level 1 pairs with the parked one for the merge step.
    game.Seed({{1, "1/False"}}, 2, 3);
    game.store().SetString("curmoney", "1000");
    game.store().SetString("GuidanceType", "GuidanceFour/1");
    game.Settle();
    ASSERT_TRUE(TutorialDim::StepShown(game.scene()));
    game.QuickBuy();
    ASSERT_EQ(game.LevelIn(2), 1);
    EXPECT_EQ(game.store().GetString("GuidanceType", "<absent>"), "GuidanceThree/1");
    EXPECT_TRUE(TutorialDim::StepShown(game.scene()));
    // With the tutorial over, a buy leaves its record alone.
    game.DragTo(1, 2);
    EXPECT_EQ(game.store().GetString("GuidanceType", "<absent>"), "GuidanceThree/0");
    EXPECT_FALSE(TutorialDim::StepShown(game.scene()));
    game.Wait(0.6);
    game.QuickBuy();
    EXPECT_EQ(game.LevelIn(1), 1);
    EXPECT_EQ(game.store().GetString("GuidanceType", "<absent>"), "GuidanceThree/0");
}

TEST(QuickBuy, ALevelUpRecomputesTheOfferAndRefreshesTheRows) {
    ShopGame game;
    game.Seed({}, 1, 10);
    game.Settle();
    ASSERT_EQ(game.Quick().offeredLevel, 9);
    testgame::SetPoints(game.player(), 1);  // level 1 needs 1 point
    game.Levels().ProgressText();
    EXPECT_EQ(game.player().Level(), 2);
    EXPECT_EQ(game.Quick().offeredLevel, 5);
    EXPECT_EQ(game.Quick().priceText->text, game.Row(5).price.Display());
}

TEST(DiamondButtonPress, MoreThanFiveDiamondsLetTheButtonMove) {
    ShopGame game;
    game.Seed({}, 5, 1);
    game.store().SetInt("jewel", 5);
    game.Settle();
    sky::Object& button = game.scene().CreateObject("SpinButton", &game.Find("Canvas/BG"));
    button.anchoredPosition = {0, 200};
    button.sizeDelta = {160, 80};
    button.AddComponent<sky::Image>();
    auto& feedback = button.AddComponent<DiamondButtonPress>();
    game.Frames(1);
    const float grey = 120.0f / 255.0f;
    EXPECT_FALSE(feedback.pressed);
    EXPECT_EQ(button.GetComponent<sky::Image>()->color, (sky::Color{grey, grey, grey, 1}));
    game.host().input().PointerDown(button.WorldPosition());
    game.Wait(0.35);
    EXPECT_EQ(button.localScale.x, 1.0f);
    game.host().input().PointerUp(button.WorldPosition());
    game.Frames(1);

    game.wallet().EarnDiamonds(Diamonds::Of(1));
    game.Frames(1);
    EXPECT_TRUE(feedback.pressed);
    EXPECT_EQ(button.GetComponent<sky::Image>()->color, sky::Color::White());
    game.host().input().PointerDown(button.WorldPosition());
    game.Wait(0.35);
    EXPECT_FLOAT_EQ(button.localScale.x, 0.8f);
    game.host().input().PointerUp(button.WorldPosition());
    game.Wait(0.35);
    EXPECT_FLOAT_EQ(button.localScale.x, 1.0f);
}

}  // namespace
