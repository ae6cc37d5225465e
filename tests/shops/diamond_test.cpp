// Diamonds: the six packs and the daily pack bought through the purchase store, the countdown to
// midnight, and the diamond shop that turns diamonds into hours of income.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/DiamondFlight.h"
#include "shops/DiamondFixture.h"

namespace {

using testdiamonds::DiamondGame;

// Black at 150/255, about 59 percent opacity: the tint expected on a button whose pack can't be
// bought. A pack on offer is plain white.
const sky::Color kGrey{0, 0, 0, 150.0f / 255.0f};

TEST(DiamondPacks, EachCompletedPurchaseCreditsItsPackOnceAndReportsIt) {
    DiamondGame game;
    game.Seed({{1, "1/False"}});
    game.Settle();
    game.OpenPacks();
    ASSERT_TRUE(game.Packs().object().activeSelf());
    const struct {
        int pack;
        int diamonds;
        const char* price;
    } packs[] = {{1, 20, "1.99"}, {2, 60, "4.99"}, {3, 168, "11.99"}, {4, 320, "19.99"}, {5, 850, "49.99"}, {6, 1900, "99.99"}};
    // Carried over the whole loop, since one game makes all six purchases: 20, 80, 248, 568, 1418,
    // then 3318. A pack credited twice or not at all shows up at its own id.
    int total = 0;
    for (const auto& p : packs) {
        const std::string id = "IAP" + std::to_string(p.pack);
        // Taken anew for each pack and before the purchase, so that the three events counted below
        // belong to this pack alone.
        const std::size_t cursor = game.Cursor();
        ASSERT_TRUE(game.Store().CompleteNow(id)) << id;
        game.Frames(1);
        total += p.diamonds;
        EXPECT_EQ(game.wallet().DiamondCount().count(), total) << id;
        EXPECT_EQ(game.store().GetInt("jewel"), total);
        const auto events = game.services().events->Since(cursor);
        ASSERT_EQ(events.size(), 3u) << id;  // af_purchase, then the action log's pair
        EXPECT_EQ(events[0].to, sky::EventSink::Attribution);
        EXPECT_EQ(events[0].name, "af_purchase");
        EXPECT_EQ(events[0].params, (sky::EventParams{{"af_currency", "USD"},
                                                      {"af_revenue", std::to_string(p.diamonds)},
                                                      {"af_quantity", p.price},
                                                      {"af_content_type", "Buying a diamond"},
                                                      {"af_content_id", std::to_string(p.pack)}}));
        EXPECT_EQ(game.Actions(cursor), std::vector<std::string>{"android5_IAP IPA" + std::to_string(p.pack) + "=2024:1:1"});
    }
    // The label is checked once at the end, where the total is large enough to need the thousands
    // separator.
    EXPECT_EQ(game.Find("Canvas/BG/TopBar/JewelCounter/JewelText").GetComponent<sky::Text>()->text, "3,318");
}

TEST(DiamondPacks, ACancelledPurchaseCreditsNothingAndAConfirmedOneOnce) {
    DiamondGame game;
    game.Seed({{1, "1/False"}});
    game.Settle();
    // Before the panel has ever been shown its buttons have bound nothing.
    EXPECT_FALSE(game.Store().IsBound("IAP2"));
    game.OpenPacks();
    game.Tap(game.PackButton("IAP2"));
    // The tap only leaves the purchase waiting in the store. Nothing is credited until it is
    // confirmed, and the dialog's price carries the dollar sign that the report leaves out.
    ASSERT_NE(game.Store().Pending(), nullptr);
    EXPECT_EQ(game.Store().Pending()->id, "IAP2");
    EXPECT_EQ(game.Store().Pending()->price, "$4.99");
    // Stays in use for the second attempt too: the two attribution events counted after the
    // confirmation cover both tries, so the cancelled one must have added none.
    const std::size_t cursor = game.Cursor();
    game.Store().Cancel();
    game.Frames(2);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 0);
    EXPECT_TRUE(game.Attribution(cursor).empty());

    game.Tap(game.PackButton("IAP2"));
    EXPECT_TRUE(game.Store().Confirm());
    game.Frames(2);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 60);
    EXPECT_EQ(game.Attribution(cursor).size(), 2u);  // af_purchase and the bare action
    // The first confirmation used up the pending purchase, so a second one returns false and the
    // balance stays at 60.
    EXPECT_FALSE(game.Store().Confirm());  // nothing waits any more
    EXPECT_EQ(game.wallet().DiamondCount().count(), 60);
}

TEST(DailyPack, OncePerCalendarDayWithADayOfBoostSavedAtOnce) {
    DiamondGame game;
    game.Seed({{1, "1/False"}});
    // Set before the game settles, so the stamp, the report and the button all work from this day.
    // Two hours of it are left.
    game.services().manualClock->SetLocal({2024, 3, 5, 22, 0, 0});
    game.Settle();
    game.OpenPacks();
    EXPECT_TRUE(game.TodayButton().interactable);
    const std::size_t cursor = game.Cursor();
    ASSERT_TRUE(game.Store().CompleteNow("today"));
    game.Frames(1);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 100);
    EXPECT_EQ(game.store().GetInt("jewel"), 100);
    // The stamp pads month and day to two digits, giving 20240305, while the action log writes the
    // same day unpadded as 2024:3:5.
    EXPECT_EQ(game.store().GetString("todayAwards"), "20240305");
    // A day is 86400 seconds. One second less is accepted because a frame has run since the
    // purchase.
    EXPECT_GE(game.store().GetInt("slidertime"), 86400 - 1);
    EXPECT_FALSE(game.TodayButton().interactable);
    EXPECT_EQ(game.PackButton("today").GetComponent<sky::Image>()->color, kGrey);
    const auto reports = game.Attribution(cursor);
    // Must stop the test when empty, since the next line reads the first element.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].params, (sky::EventParams{{"af_currency", "USD"},
                                                   {"af_revenue", "100 diamonds and Acceleration time of day"},
                                                   {"af_quantity", "9.00"},
                                                   {"af_content_type", "Buy every day"},
                                                   {"af_content_id", "0"}}));
    EXPECT_EQ(game.Actions(cursor), std::vector<std::string>{"android5_IAP Daily purchase=2024:3:5"});
    // The button says the pack is bought instead of its price.
    const auto priceOf = [&] { return game.PackButton("today").FindChild("price")->GetComponent<sky::Text>()->text; };
    EXPECT_EQ(priceOf(), "Bought today");
    // A tap on the greyed button starts nothing.
    game.Tap(game.PackButton("today"));
    EXPECT_EQ(game.Store().Pending(), nullptr);

    // The diamonds bought fly to the counter once the panel closes, not under it.
    const auto flights = [&] {
        int shown = 0;
        // Counts only flights a player would see: hidden ones, and those already marked for
        // destruction but still in the tree, are left out.
        for (sky::Object* child : game.Find("Canvas").children())
            if (child->GetComponent<DiamondFlight>() != nullptr && child->activeSelf() && !child->destroyPending()) ++shown;
        return shown;
    };
    EXPECT_EQ(flights(), 0);
    game.ClosePacks();
    EXPECT_EQ(flights(), 1);
    game.OpenPacks();
    EXPECT_FALSE(game.TodayButton().interactable);
    // The new game can know of the purchase only from the saved values, so this shows that both
    // the stamp and the 100 diamonds were stored.
    game.Restart();
    game.Settle();
    game.OpenPacks();
    EXPECT_FALSE(game.TodayButton().interactable);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 100);

    // The next calendar day it opens again at the next showing.
    game.ClosePacks();
    // Only ten hours after the purchase at 22:00: what reopens the pack is the change of date, not
    // a full 24 hours gone by.
    game.services().manualClock->SetLocal({2024, 3, 6, 8, 0, 0});
    game.OpenPacks();
    EXPECT_TRUE(game.TodayButton().interactable);
    EXPECT_EQ(game.PackButton("today").GetComponent<sky::Image>()->color, sky::Color::White());
    EXPECT_EQ(priceOf(), "$9.00");
}

TEST(DailyPack, TheCountdownStartsASecondAheadAndStartsOverAtMidnight) {
    DiamondGame game;
    game.Seed({{1, "1/False"}});
    game.services().manualClock->SetLocal({2024, 3, 5, 23, 59, 30});
    game.Frames(1);
    // Thirty seconds remain until midnight, and the countdown shows one less.
    EXPECT_EQ(game.Counter().untilMidnight.count(), 29);
    game.Settle();
    game.OpenPacks();
    game.Frames(1);
    const sky::Text& label = *game.Packs().untilMidnight;
    // Compared with the counter and not with a fixed text, because settling and opening the panel
    // use up some of the time. The fixed values below check the formatting by itself.
    EXPECT_EQ(label.text, DiamondPackPanel::Countdown(game.Counter().untilMidnight.count()));
    EXPECT_EQ(DiamondPackPanel::Countdown(29), "00:00:29");
    EXPECT_EQ(DiamondPackPanel::Countdown(7 * 3600 + 5 * 60 + 9), "07:05:09");
    // Past midnight while the game runs: the time to the next midnight, never below zero.
    game.Wait(30.5 - game.scene().time());
    EXPECT_EQ(label.text, "23:59:59");
    game.Wait(5);
    EXPECT_EQ(label.text, "23:59:54");
    // Started at midnight itself.
    DiamondGame midnight;
    midnight.services().manualClock->SetLocal({2024, 3, 6, 0, 0, 0});
    midnight.Frames(1);
    // A whole day of 86400 seconds less the one second, not zero, although the clock stands
    // exactly on midnight.
    EXPECT_EQ(midnight.Counter().untilMidnight.count(), 86399);
}

TEST(DiamondShop, ExactlyEnoughDiamondsBuyAPackWhichThenTurnsGrey) {
    DiamondGame game;
    game.Seed({{1, "1/False"}});
    // Exactly the price of the first pack, the boundary case: a check for more than the price, not
    // at least the price, would leave the buy button grey. Saved before the game boots.
    game.store().SetInt("jewel", 35);
    game.Settle();
    game.wallet().AddIncome(Money::Display("1,500"));
    // Noted before the purchase to show later that money from the diamond shop raises the balance
    // but not the lifetime total.
    const std::string total = game.wallet().LifetimeMoney().digits();
    const std::size_t cursor = game.Cursor();
    game.OpenShop();
    // At an income of 1,500 a second the packs give 4, 24 and 48 hours: 1,500 x 14,400 s =
    // 21,600,000, shown as 21,600K.
    EXPECT_EQ(game.ShopAmount(1), "21,600K");
    EXPECT_EQ(game.ShopAmount(2), "129,600K");
    EXPECT_EQ(game.ShopAmount(3), "259,200K");
    EXPECT_TRUE(game.ShopBuy(1).interactable);
    EXPECT_FALSE(game.ShopTopUp(1).object().activeSelf());
    EXPECT_FALSE(game.ShopBuy(2).interactable);
    EXPECT_TRUE(game.ShopTopUp(2).object().activeSelf());
    EXPECT_EQ(game.ShopBuy(2).object().GetComponent<sky::Image>()->color, kGrey);
    EXPECT_FALSE(game.ShopBuy(2).object().GetComponent<PressFeedback>()->enabled());
    EXPECT_EQ(game.ShopBuy(1).object().FindChild("Text")->GetComponent<sky::Text>()->text, "35");
    EXPECT_FALSE(game.scene().Service<PlayerLevel>()->object().activeSelf());

    game.Tap(game.ShopBuy(1).object());
    EXPECT_EQ(game.wallet().DiamondCount().count(), 0);
    // The 500 the player already had plus the pack's 21,600,000. The next line checks that the sum
    // was saved at once.
    EXPECT_EQ(game.wallet().Balance().digits(), "21600500");
    EXPECT_EQ(game.store().GetString("curmoney"), "21600500");
    EXPECT_EQ(game.wallet().LifetimeMoney().digits(), total);
    // The purchase left 0 diamonds, so the open panel has to refresh its own buttons without being
    // shown again.
    EXPECT_FALSE(game.ShopBuy(1).interactable);
    EXPECT_TRUE(game.ShopTopUp(1).object().activeSelf());
    EXPECT_EQ(game.ShopBuy(1).object().GetComponent<sky::Image>()->color, kGrey);
    // A greyed pack's tap arrives nowhere.
    game.Tap(game.ShopBuy(1).object());
    EXPECT_EQ(game.wallet().Balance().digits(), "21600500");

    // The top-up opens the diamond packs.
    game.Tap(game.ShopTopUp(1).object());
    EXPECT_TRUE(game.Packs().object().activeSelf());
    game.ClosePacks();
    game.Tap(game.Shop().closeButton->object());
    EXPECT_FALSE(game.Shop().object().activeSelf());
    EXPECT_TRUE(game.scene().Service<PlayerLevel>()->object().activeSelf());
    // One entry for shop1 although its button was tapped twice: the greyed tap logs nothing. The
    // packs' closing comes before the shop's, in the order of the taps.
    EXPECT_EQ(game.Actions(cursor),
              (std::vector<std::string>{"android5_Thewholetimeshop open=", "android5_Thewholetimeshop shop1=",
                                        "android5_IAP Open= ", "android5_IAP turn= ", "android5_Thewholetimeshop turnoff="}));
}

TEST(DiamondShop, NoIncomeShowsAndGivesNothingAndTheAmountsStayFixedWhileOpen) {
    DiamondGame game;
    game.Seed({{1, "1/False"}});
    game.store().SetInt("jewel", 500);
    game.Settle();
    game.wallet().AddIncome(Money::Display("0"));
    game.OpenShop();
    for (int pack = 1; pack <= 3; ++pack) EXPECT_EQ(game.ShopAmount(pack), "0");
    // Raised while the shop is open. The amounts were worked out at opening, so they still read 0
    // two frames later.
    game.wallet().AddIncome(Money::Display("1,500"));
    game.Frames(2);
    EXPECT_EQ(game.ShopAmount(1), "0");
    game.Tap(game.ShopBuy(3).object());
    EXPECT_EQ(game.wallet().DiamondCount().count(), 300);
    // The third pack took 200 of the 500 diamonds but paid the 0 it showed, so only the starting
    // 500 is left, whatever the income is now.
    EXPECT_EQ(game.wallet().Balance().digits(), "500");
    EXPECT_TRUE(game.ShopBuy(2).interactable);  // 300 still buys the 100 pack
}

}  // namespace

namespace {

TEST(DiamondPacks, TheLuckyWheelOpensThemWhenTheDiamondsAreShort) {
    testdiamonds::DiamondGame game;
    game.Seed({{1, "1/False"}});
    game.store().SetInt("jewel", 5);
    game.Settle();
    game.Tap(game.Find("Canvas/BG/BigDialButton"));
    game.Frames(1);
    game.Tap(game.Find("Canvas/HMIALL/BigDialBG(Clone)/BigDialPanel/BigDialSpin"));
    EXPECT_TRUE(game.Packs().object().activeSelf());
    // The refused spin takes nothing: the 5 diamonds are still there.
    EXPECT_EQ(game.wallet().DiamondCount().count(), 5);
}

}  // namespace

TEST(DailyPack, ADamagedStampIsToldOnceAndLeavesTheDailyPackToBeBought) {
    DiamondGame game;
    game.Seed({{1, "1/False"}});
    game.services().manualClock->SetLocal({2024, 3, 5, 22, 0, 0});
    // Not a year, month and day stamp. It has to be in the store before the game settles, as a
    // save damaged earlier would be.
    game.store().SetString("todayAwards", "1,234K");
    game.Settle();
    // Several showings, because each could read the stamp again: the pack must be on offer every
    // time, while the log below holds the complaint just once.
    for (int shown = 0; shown < 3; ++shown) {
        game.OpenPacks();
        EXPECT_TRUE(game.TodayButton().interactable);
        game.Frames(2);
        game.ClosePacks();
        game.Frames(2);
    }
    const auto lines = game.services().debugLog->Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("saved value todayAwards: day stamp") != l.npos; }),
              1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("exception in") != l.npos; }), 0);
}

// A restart takes the game's purchase handlers with it: an answer that comes later reaches no dead
// game. A purchase the player paid for in the store's dialog waits for the next game's handler; one
// completed with no handler anywhere is refused, as in a process that never bound one.
TEST(DiamondPacks, APurchaseAnsweredAfterARestartIsCreditedOnceByTheNextGame) {
    DiamondGame game;
    game.Seed({{1, "1/False"}});
    game.Settle();
    game.OpenPacks();
    game.Tap(game.PackButton("IAP3"));
    ASSERT_NE(game.Store().Pending(), nullptr);
    // The purchase tapped above is still unanswered here. It waits in the store, which outlives
    // the restart, while the handler goes with the old scene.
    game.Restart();
    game.Settle();
    // Settling alone binds nothing; the packs are bound when their panel is shown. That leaves a
    // gap with no handler, which the next steps use.
    EXPECT_FALSE(game.Store().IsBound("IAP3")) << "the previous game's handler outlived its scene";
    EXPECT_FALSE(game.Store().CompleteNow("IAP2")) << "completed with no handler: nothing to credit";
    EXPECT_TRUE(game.Store().Confirm());  // paid: held, not lost
    game.Frames(2);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 0);
    // Only the confirmed purchase is held. The IAP2 completed without a handler was refused and
    // must not turn up here.
    EXPECT_EQ(game.Store().Held(), std::vector<std::string>{"IAP3"});
    game.OpenPacks();  // binds the packs again; the held purchase goes to its new handler
    game.Frames(2);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 168);
    EXPECT_EQ(game.store().GetInt("jewel"), 168);
    EXPECT_TRUE(game.Store().Held().empty());
    // A second restart and showing bind the handlers once more. The held list is empty by now, so
    // the balance must stay at the saved 168, not double to 336.
    game.Restart();
    game.Settle();
    game.OpenPacks();
    game.Frames(2);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 168) << "credited once";
}
