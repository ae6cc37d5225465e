// The upgrades tab: sixteen rows on two ladders paid in stars, their states and order, the tint, and
// what buying a step does to the earnings, the prices and the quick buy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shops/StarCounter.h"
#include "shops/ShopFixture.h"
#include "shops/UpgradeShopRow.h"
#include "shops/UpgradeBuyButton.h"

namespace {

// Finds the upgrade rows by name rather than by position, because buying a step changes their
// order the next time the tab is shown. Its BuyButton hides the one in ShopGame that takes a
// level, so calls on an UpgradeGame pass a value such as "Earnings10".
class UpgradeGame : public testshops::ShopGame {
public:
    sky::Object& Rows() { return *Panel().upgradeRowsRoot; }
    UpgradeShopRow& Upgrade(const std::string& value) {
        for (sky::Object* row : Rows().children())
            if (row->name() == "ShopOther" + value) return *row->GetComponent<UpgradeShopRow>();
        // A misspelt value ends the test with a message instead of handing back a null row.
        throw std::logic_error("no upgrade row " + value);
    }
    sky::Object& BuyButton(const std::string& value) { return Upgrade(value).button->object(); }
    void OpenUpgrades() {
        OpenShop();
        Tap(Find("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopTabOthers"));
        Frames(1);
    }
    // Shows the tab again, as the player does to see the rows' new states.
    void ReopenTab() {
        // The rows are sorted and unlocked when the tab is shown, so it has to be left first; a
        // tap on the tab already open would not stand for a new showing.
        Tap(Find("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopTabAirplanes"));
        Tap(Find("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopTabOthers"));
        Frames(1);
    }
    // "b" bought, "n" next to buy, "l" locked, for the rows in list order.
    std::string States() {
        std::string out;
        for (sky::Object* child : Rows().children()) {
            const UpgradeShopRow& row = *child->GetComponent<UpgradeShopRow>();
            const bool next = row.button->object().activeSelf(), locked = row.lockMark->activeSelf(),
                       bought = row.boughtMark->activeSelf();
            // Exactly one of the three marks may show on a row. A breach is reported with the
            // row's name and the loop goes on, so the string still has one letter for each row.
            EXPECT_EQ(int(next) + int(locked) + int(bought), 1) << child->name();
            out += next ? 'n' : locked ? 'l' : 'b';
        }
        return out;
    }
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        // Cuts the nine letters of "ShopOther", so "ShopOtherEarnings10" gives "Earnings10", the
        // form that Upgrade() takes.
        for (sky::Object* child : Rows().children()) out.push_back(child->name().substr(9));
        return out;
    }
};

}  // namespace

TEST(Upgrades, TheRowsTakeTheirStepsAndShowTheNextOfEachLadderFirst) {
    UpgradeGame game;
    game.Settle();
    game.OpenUpgrades();
    const UpgradeShopRow& first = game.Upgrade("Earnings10");
    EXPECT_EQ(first.stepNumber, 1);
    EXPECT_EQ(first.price, "100");
    EXPECT_EQ(first.explainText->text, "Airplane earnings +10%");
    EXPECT_EQ(first.stepIcon->sprite, "ui/upgrade_earnings");
    EXPECT_EQ(game.Upgrade("depreciate85").explainText->text, "Every airplane 85% off");
    EXPECT_EQ(game.Upgrade("depreciate85").price, "1,000M");
    EXPECT_EQ(game.Upgrade("Earnings110").button->object().FindChild("Text")->GetComponent<sky::Text>()->text,
              "10,000K");
    const auto order = game.Order();
    EXPECT_EQ(order[0], "Earnings10");
    EXPECT_EQ(order[1], "depreciate5");
    // Sixteen rows: the first step of each of the two ladders is for sale and the other 14 are
    // locked.
    EXPECT_EQ(game.States(), "nn" + std::string(14, 'l'));
    // Only the rows in sight show: the list begins at the top.
    EXPECT_TRUE(first.object().FindChild("RowView")->activeSelf());
}

TEST(Upgrades, StarsEqualToThePriceBuyAndOneLessIsTintedAndDoesNothing) {
    UpgradeGame game;
    // One star short of the 100 that the first earnings step costs.
    game.store().SetString("starCount", "99");
    game.Settle();
    game.OpenUpgrades();
    sky::Object& buy = game.BuyButton("Earnings10");
    EXPECT_EQ(buy.GetComponent<sky::Image>()->color, (sky::Color{0, 0, 0, 150.0f / 255.0f}));
    game.host().input().PointerDown(buy.WorldPosition());
    // A button with press feedback would have shrunk by now, so a scale still at 1 shows that the
    // feedback is off.
    game.Wait(0.35);
    EXPECT_EQ(buy.localScale.x, 1.0f);  // no press feedback either
    game.host().input().PointerUp(buy.WorldPosition());
    game.Frames(1);
    EXPECT_EQ(game.wallet().Stars().Display(), "99");
    EXPECT_EQ(game.wallet().EarningsStep(), 0);
    EXPECT_EQ(game.Popup(), "<none>");

    // 100 stars against a price of 100: equality is enough here, whereas the star exchange wants
    // strictly more than its cost.
    game.wallet().EarnStars(Money::Of(1));
    game.Frames(1);
    EXPECT_EQ(buy.GetComponent<sky::Image>()->color, sky::Color::White());
    game.Tap(buy);
    EXPECT_EQ(game.Popup(), "Purchased!");
    EXPECT_EQ(game.wallet().Stars().Display(), "0");
    EXPECT_EQ(game.store().GetString("starCount"), "0");
    EXPECT_EQ(game.scene().Service<StarCounter>()->starCountText->text, "0");
    EXPECT_EQ(game.wallet().EarningsStep(), 1);
    // The bought row changes its own marks at once; its place in the list changes only with the
    // next showing of the tab.
    EXPECT_FALSE(buy.activeSelf());
    EXPECT_TRUE(game.Upgrade("Earnings10").boughtMark->activeSelf());
    // The next step shows the next time the tab does: bought rows go to the end.
    game.ReopenTab();
    EXPECT_EQ(game.Order()[0], "Earnings20");
    EXPECT_EQ(game.Order().back(), "Earnings10");
    // The step after the bought one has unlocked, so two are still for sale, with 13 locked and
    // the bought one last: 2 + 13 + 1 = 16.
    EXPECT_EQ(game.States(), "nn" + std::string(13, 'l') + "b");
}

TEST(Upgrades, PricesOfAMillionStarsAndMoreAreComparedInFullDigitForm) {
    UpgradeGame game;
    // Four steps already owned make Earnings70, the fifth, the next one for sale.
    game.store().SetInt("airplaneEarningsLevel", 4);
    game.store().SetString("starCount", "999,999");
    game.Settle();
    game.OpenUpgrades();
    ASSERT_EQ(game.Upgrade("Earnings70").price, "1,000K");
    // 999999 is less than 1000000, though the digits before the K read only 1,000. Both sides have
    // to be expanded before they are compared.
    EXPECT_FALSE(game.BuyButton("Earnings70").GetComponent<UpgradeBuyButton>()->Affordable());
    game.wallet().EarnStars(Money::Of(1));  // 1000000 stars, shown "1,000K"
    EXPECT_EQ(game.wallet().Stars().Display(), "1,000K");
    game.Frames(1);
    game.Tap(game.BuyButton("Earnings70"));
    EXPECT_EQ(game.wallet().EarningsStep(), 5);
    EXPECT_EQ(game.wallet().Stars().Display(), "0");
}

TEST(Upgrades, AnEarningsStepReplacesTheLastAndKeepsTheWheelsBonus) {
    UpgradeGame game;
    game.store().SetFloat("zhuanpanEarinings", 0.5f);
    // Enough for both purchases in this test: the first takes 100 and leaves 1,000 for the second.
    game.store().SetString("starCount", "1,100");
    game.Settle();
    game.OpenUpgrades();
    game.Tap(game.BuyButton("Earnings10"));
    // 1 + 0.1 from the step + 0.5 from the saved bonus. The sum is what gets stored under
    // airplaneEarnings, while the step number is kept apart, so the step's share can be replaced
    // later.
    EXPECT_FLOAT_EQ(game.wallet().EarningsMultiplier(), 1.6f);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/EarningsText"), "x1.6");
    EXPECT_FLOAT_EQ(game.store().GetFloat("airplaneEarnings"), 1.6f);
    EXPECT_EQ(game.store().GetInt("airplaneEarningsLevel"), 1);
    game.ReopenTab();
    game.Tap(game.BuyButton("Earnings20"));
    EXPECT_FLOAT_EQ(game.wallet().EarningsMultiplier(), 1.7f);  // 0.2 + 1 + 0.5, not on top of step 1
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/EarningsText"), "x1.7");
    // After a restart the rows show what is owned.
    game.Restart();
    game.Wait(1.2);
    game.OpenUpgrades();
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/EarningsText"), "x1.7");
    EXPECT_EQ(game.Order()[0], "Earnings30");
    EXPECT_TRUE(game.Upgrade("Earnings20").boughtMark->activeSelf());
}

TEST(Upgrades, ADiscountStepRepricesEveryRowFromItsUndiscountedPriceAndTheQuickBuyFollows) {
    UpgradeGame game;
    game.Seed({}, 5, 8);
    game.store().SetString("starCount", "1,100");
    game.Settle();
    const std::string full = game.Row(3).undiscountedPrice.Display();  // 3,325
    // An assert, since the discounted figures below are all worked out from 3,325.
    ASSERT_EQ(full, "3,325");
    game.OpenUpgrades();
    game.Tap(game.BuyButton("depreciate5"));
    EXPECT_FLOAT_EQ(game.wallet().Discount(), 0.95f);
    EXPECT_EQ(game.store().GetInt("airplaneDepreciateLevel"), 1);
    // 3325 x 95 / 100 is 3158.75, and the fraction is dropped. The new price is saved as well as
    // shown.
    EXPECT_EQ(game.Row(3).price.Display(), "3,158");  // 3,325 x 95 / 100, rounded down
    EXPECT_EQ(game.store().GetString("ShopAirplane3price"), "3,158");
    game.ReopenTab();
    game.Tap(game.BuyButton("depreciate25"));
    // 3325 x 75 / 100 is 2493.75, cut to 2493. Discounting the already reduced 3158 would give
    // 2368, so the undiscounted price must stay untouched by every step.
    EXPECT_EQ(game.Row(3).price.Display(), "2,493");  // 75 % of 3,325, not of 3,158
    EXPECT_EQ(game.Row(3).undiscountedPrice.Display(), "3,325");
    EXPECT_EQ(game.store().GetString("ShopAirplane3price"), "2,493");
    // The quick buy offers a row at its new price; the airplanes tab shows the new prices and badges.
    const int offered = game.Quick().offeredLevel;
    EXPECT_EQ(game.Quick().priceText->text, game.Row(offered).price.Display());
    game.Tap(game.Find("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopTabAirplanes"));
    EXPECT_EQ(game.Row(3).priceText->text, "2,493");
    EXPECT_TRUE(game.Row(3).discountBadge->object().activeSelf());
}
