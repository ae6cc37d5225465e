// The star exchange: the counter on the top bar that opens it, the count field and its buttons, the
// cost and the confirm state, and the exchange itself at 10000 money a star.
#include <gtest/gtest.h>

#include <string>

#include "core/AudioPlayer.h"
#include "platform/audio/AudioSourceComponent.h"
#include "shops/StarExchangePanel.h"
#include "shops/StarCounter.h"
#include "shops/PressFeedback.h"
#include "shops/ShopFixture.h"

namespace {

// Drives the exchange through the same taps a player makes and reads the results back from the
// labels, the store and the wallet. Every accessor looks its object up again on each call, so
// nothing here goes stale when the panel closes and opens. Counter() and Panel() dereference what
// they find, so the scene has to be up before either is called.
class ExchangeGame : public testshops::ShopGame {
public:
    StarCounter& Counter() { return *scene().Service<StarCounter>(); }
    StarExchangePanel& Panel() { return *Counter().exchangePanel->GetComponent<StarExchangePanel>(); }
    sky::Object& Named(const std::string& name) {
        return Find("Canvas/HMIALL/MoneyCashBG(Clone)/MoneyCashBox/" + name);
    }
    std::string Field() { return Panel().inputField->text(); }
    std::string Cost() { return Panel().confirmPress->text; }
    bool Confirmable() { return Panel().confirmButton->interactable; }
    void Open() {
        Tap(Find("Canvas/BG/TopBar/StarCounter"));
        Frames(1);
    }
    // The game settled with this much money, the sound player shown, the panel open.
    void OpenWith(const std::string& money) {
        // The amount goes into the store before the game settles, so the wallet starts from it as
        // from a save. Writing it afterwards would not be the same path.
        store().SetString("curmoney", money);
        Settle();
        scene().Service<AudioPlayer>()->object().SetActive(true);
        Open();
    }
    std::string LastSound() { return scene().Service<AudioPlayer>()->effectChannel3->source().Clip(); }
};

}  // namespace

TEST(StarExchange, TheCounterShowsTheStarsAndOpensThePanelInPlaceOfTheLevelBar) {
    ExchangeGame game;
    game.store().SetString("starCount", "12345");  // an old save's digit form is shown formatted
    game.Settle();
    EXPECT_EQ(game.Counter().starCountText->text, "12,345");
    // The formatted form is also written back to the store, not only put on the label.
    EXPECT_EQ(game.store().GetString("starCount"), "12,345");
    sky::Object& panel = *game.Counter().exchangePanel;
    EXPECT_EQ(panel.parent(), game.gm().panelRoot.get());
    EXPECT_FALSE(panel.activeSelf());

    game.scene().Service<AudioPlayer>()->object().SetActive(true);
    game.Open();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(game.LastSound(), "music/button");
    EXPECT_FALSE(game.scene().Service<PlayerLevel>()->object().activeSelf());
    // The panel sits in the celebration queue exactly as long as it is open; closing it must take
    // it out again.
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(panel));
    EXPECT_EQ(game.Field(), "1");
    EXPECT_EQ(game.Cost(), "10,000");

    game.Tap(game.Named("MoneyCashClose"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(game.LastSound(), "music/turnoffbutton");
    EXPECT_TRUE(game.scene().Service<PlayerLevel>()->object().activeSelf());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(panel));
    // Each showing starts again at one star.
    game.Open();
    // 42 is set so that the 1 read after reopening can only come from the opening itself.
    game.Panel().SetCount(42);
    game.Tap(game.Named("MoneyCashClose"));
    game.Open();
    EXPECT_EQ(game.Field(), "1");
}

TEST(StarExchange, MoneyMustBeStrictlyMoreThanTheCostAndTheExchangeChargesItAndAddsTheStars) {
    ExchangeGame game;
    // Exactly the cost of the one star the panel opens with: 10000 is not more than 10000, so the
    // button is dead, tinted and without press feedback, and the tap below changes nothing.
    game.OpenWith("10000");
    sky::Object& confirm = game.Named("MoneyCashConfirm");
    EXPECT_FALSE(game.Confirmable());
    EXPECT_FALSE(confirm.GetComponent<PressFeedback>()->enabled());
    EXPECT_EQ(confirm.GetComponent<sky::Image>()->color, (sky::Color{0, 0, 0, 150.0f / 255.0f}));
    game.Tap(confirm);
    EXPECT_EQ(game.Money(), "10000");
    EXPECT_EQ(game.wallet().Stars().Display(), "0");

    // With 10001 the strict comparison holds. The confirm state is refreshed by the frame, hence
    // the Frames(1) before it is read.
    game.wallet().EarnMoney(Money::Of(1));
    game.Frames(1);
    EXPECT_TRUE(game.Confirmable());
    EXPECT_TRUE(confirm.GetComponent<PressFeedback>()->enabled());
    EXPECT_EQ(confirm.GetComponent<sky::Image>()->color, sky::Color::White());
    // Read after the 1 was earned, so any later difference could come only from the exchange.
    const std::string totalBefore = game.wallet().LifetimeMoney().digits();
    game.Tap(confirm);
    EXPECT_EQ(game.Popup(), "Purchased!");
    EXPECT_EQ(game.Money(), "1");
    EXPECT_EQ(game.store().GetString("curmoney"), "1");
    EXPECT_EQ(game.wallet().LifetimeMoney().digits(), totalBefore);  // spending is not earning
    EXPECT_EQ(game.wallet().Stars().Display(), "1");
    EXPECT_EQ(game.store().GetString("starCount"), "1");
    EXPECT_EQ(game.Counter().starCountText->text, "1");
    EXPECT_FALSE(game.Confirmable());  // 1 money left
}

TEST(StarExchange, ACountOfZeroSaysBuySuccessAndChangesNothing) {
    ExchangeGame game;
    game.OpenWith("5");
    // A count of 0 costs 0, and 5 is more than 0, so the button is live and the purchase runs its
    // full course with nothing to charge and nothing to add.
    game.Panel().SetCount(0);
    game.Frames(1);
    EXPECT_EQ(game.Cost(), "0");
    ASSERT_TRUE(game.Confirmable());
    game.Tap(game.Named("MoneyCashConfirm"));
    EXPECT_EQ(game.Popup(), "Purchased!");
    EXPECT_EQ(game.Money(), "5");
    EXPECT_EQ(game.wallet().Stars().Display(), "0");
}

TEST(StarExchange, ALargeCountIsChargedAtThePrecisionItsCostShows) {
    // 9999999 x 10000 is 99999990000, but the display form keeps only whole millions, 99999M.
    // Leading zeros drop out and an empty count is taken as 0.
    EXPECT_EQ(StarExchangePanel::CostOf("9999999"), "99,999M");
    EXPECT_EQ(StarExchangePanel::CostOf("0000012"), "120,000");
    EXPECT_EQ(StarExchangePanel::CostOf(""), "0");
    ExchangeGame game;
    game.OpenWith("100000000000");
    game.Tap(game.Named("MoneyCashMax"));
    EXPECT_EQ(game.Field(), "9999999");
    game.Frames(1);
    EXPECT_EQ(game.Cost(), "99,999M");
    game.Tap(game.Named("MoneyCashConfirm"));
    // The charge is the shortened cost. The exact product would have left 10000 instead.
    EXPECT_EQ(game.Money(), "1000000");  // 100000000000 - 99999000000
    EXPECT_EQ(game.wallet().Stars().Display(), "9,999K");
    // The star total is shortened the same way and saved in that form, so the 999 stars below the
    // last full thousand are not in the save.
    EXPECT_EQ(game.store().GetString("starCount"), "9,999K");
}

TEST(StarExchange, PlusWrapsMinusStopsAtZeroAndMaxAndMinSetTheCountOnRelease) {
    ExchangeGame game;
    game.OpenWith("500");
    sky::Object& plus = game.Named("MoneyCashAdd");
    sky::Object& minus = game.Named("MoneyCashMiti");
    // 9999999 is the largest count the field's seven digits hold. One more wraps to 1, not to 0,
    // while minus goes down to 0 and stays there.
    game.Panel().SetCount(9999999);
    game.Tap(plus);
    EXPECT_EQ(game.Field(), "1");
    game.Tap(minus);
    EXPECT_EQ(game.Field(), "0");
    game.Tap(minus);
    EXPECT_EQ(game.Field(), "0");

    // Max: nothing on the press, the count on the release.
    sky::Object& max = game.Named("MoneyCashMax");
    game.host().input().PointerDown(max.WorldPosition());
    // Long enough for the press feedback to shrink the button to 0.8, which proves the press
    // arrived although the count has not moved.
    game.Wait(0.35);
    EXPECT_EQ(game.Field(), "0");
    EXPECT_FLOAT_EQ(max.localScale.x, 0.8f);
    game.host().input().PointerUp(max.WorldPosition());
    game.Frames(1);
    EXPECT_EQ(game.Field(), "9999999");
    game.Tap(game.Named("MoneyCashMin"));
    EXPECT_EQ(game.Field(), "0");
}

TEST(StarExchange, HoldingPlusStepsAtOnceThenRepeatsAfterASecondAtMostEveryFiftiethOfASecond) {
    ExchangeGame game;
    game.OpenWith("500");
    sky::Object& plus = game.Named("MoneyCashAdd");
    game.host().input().PointerDown(plus.WorldPosition());
    // The first step comes with the press: the panel opened at 1, so one frame later it reads 2.
    game.Frames(1);
    EXPECT_EQ(game.Field(), "2");
    // Together with the frame above this stays just short of the one second delay, so no repeat
    // may have come yet.
    game.Wait(0.95);
    EXPECT_EQ(game.Field(), "2");
    // From here on: each frame the value changes is at least 0.05 s after the last.
    int last = 2;
    double lastAt = 0, now = 0;
    int steps = 0;
    for (int frame = 0; frame < 120; ++frame) {
        game.Frames(1);
        now += testgame::GameFixture::kFrame;
        const int v = std::stoi(game.Field());
        if (v == last) continue;
        EXPECT_EQ(v, last + 1);
        // The first change has no earlier one to measure from, since lastAt is still 0. The tiny
        // tolerance absorbs the rounding of the summed frame times, as three frames come to just
        // 0.05 s.
        if (steps > 0) {
            EXPECT_GE(now - lastAt, 0.05 - 1e-9);
        }
        last = v;
        lastAt = now;
        ++steps;
    }
    EXPECT_GE(steps, 30);  // two seconds of repeating, a step every three frames
    game.host().input().PointerUp(plus.WorldPosition());
    game.Frames(1);
    const std::string released = game.Field();
    // Longer than the delay before repeating, so a hold that outlived the release would show up as
    // a further step.
    game.Wait(1.5);
    EXPECT_EQ(game.Field(), released);
    EXPECT_EQ(game.Panel().inputField->textComponent->text, released);
}

TEST(StarExchange, AnEmptiedFieldReadsZeroOnTheNextFrameAndItsCostOneFrameLater) {
    ExchangeGame game;
    game.OpenWith("500");
    game.Panel().SetCount(3);
    game.Frames(1);
    EXPECT_EQ(game.Cost(), "30,000");
    // The cost trails the field by a frame: in the first frame the empty text becomes 0 while the
    // cost still shows 3 x 10000, and the next frame works the cost out from the 0.
    game.Panel().inputField->SetText("");
    game.Frames(1);
    EXPECT_EQ(game.Field(), "0");
    EXPECT_EQ(game.Cost(), "30,000");
    game.Frames(1);
    EXPECT_EQ(game.Cost(), "0");
}
