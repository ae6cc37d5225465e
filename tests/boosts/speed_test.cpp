// The speed boost: the countdown on the speed button, the speed panel's buy and advertisement with
// their limits, the time labels and the overlay, and the boost surviving a restart.
#include <gtest/gtest.h>

#include "core/AdIdentifiers.h"
#include "boosts/BoostFixture.h"
#include "core/Strings.h"

namespace {

using testboosts::BoostGame;

// Each larger unit is added only once the time reaches it: 3723 s is 1 h, 2 min and 3 s, so three
// fields, and 86400 + 3599 s is one day, no hours, 59:59, so four. The hours stay as 00 between
// days and minutes.
TEST(SpeedLabels, ReadMinutesThenHoursThenDays) {
    struct Case {
        std::int64_t seconds;
        const char* label;
    };
    for (const Case c : {Case{0, "00:00"}, Case{59 * 60 + 59, "59:59"}, Case{3723, "01:02:03"},
                         Case{86400, "01:00:00:00"}, Case{86400 + 3599, "01:00:59:59"}})
        EXPECT_EQ(SpeedPanel::TimeText(c.seconds), c.label) << c.seconds;
    // The overlay shows only minutes and seconds: 1 h 5 min reads 05:00.
    EXPECT_EQ(SpeedPanel::MinutesSeconds(3900), "05:00");
}

// One purchase attempt: the diamonds and boost seconds before it, whether the buy button should be
// available, then the seconds and diamonds expected after the tap.
struct BuyCase {
    int jewel;
    std::int64_t left;
    bool offered;
    std::int64_t leftAfter;
    int jewelAfter;
};

// Every case boots its own game, so no diamonds or boost time carry over from one to the next.
class SpeedBuy : public testing::TestWithParam<BuyCase> {};

// An offered buy costs 3 diamonds and adds 150 seconds; a refused one must leave both numbers as
// they were, on the live objects and in the store.
TEST_P(SpeedBuy, ThreeDiamondsBuy150SecondsWhile1050OrLessAreLeft) {
    const BuyCase c = GetParam();
    BoostGame game;
    game.Seed({});
    // The store is filled before the boot because the game takes its starting values from there.
    game.store().SetInt("jewel", c.jewel);
    game.store().SetInt("slidertime", static_cast<std::int32_t>(c.left));
    game.BootAndSettle();
    game.AdsReady();
    game.SetTimeLeft(c.left);  // the settling ate a second or so
    game.OpenPanel();
    EXPECT_EQ(game.BuyButton().interactable, c.offered);
    // Unavailable, the button is tinted black at alpha 150/255 and keeps still when pressed.
    EXPECT_FLOAT_EQ(game.PanelPart("SpeedxxBuy").GetComponent<sky::Image>()->color.a, c.offered ? 1.0f : 150.0f / 255.0f);
    EXPECT_EQ(game.Panel().buyPress->enabled(), c.offered);
    // The advertisement follows the same time limit (the count is 0 here).
    EXPECT_EQ(game.AdsButton().activeSelf(), c.left <= SpeedPanel::kOfferUpTo);
    // The tap is sent even when the button is unavailable, which proves that a refused buy spends
    // nothing.
    game.Tap(game.PanelPart("SpeedxxBuy"));
    EXPECT_EQ(game.Speed().slidertime, c.leftAfter);
    EXPECT_EQ(game.wallet().DiamondCount().count(), c.jewelAfter);
    EXPECT_EQ(game.store().GetInt("jewel"), c.jewelAfter);
    EXPECT_EQ(game.store().GetInt("slidertime"), c.leftAfter);
    if (c.offered) {
        EXPECT_TRUE(game.wallet().Boosted());
        EXPECT_EQ(game.Actions("android5_speedxx"), (std::vector<std::string>{"open=", "buy="}));
    } else {
        EXPECT_EQ(game.Actions("android5_speedxx"), (std::vector<std::string>{"open="}));
    }
}

// The cases sit on both sides of each limit: 3 diamonds are just enough and 2 are one short; 1050
// seconds still sell, giving 1050 + 150 = 1200, and 1051 do not, however many diamonds there are.
INSTANTIATE_TEST_SUITE_P(Limits, SpeedBuy,
                         testing::Values(BuyCase{3, 0, true, 150, 0}, BuyCase{2, 0, false, 0, 2},
                                         BuyCase{9, 1050, true, 1200, 6}, BuyCase{9, 1051, false, 1051, 9}));

// Follows the count of advertisements up to its limit of three and down again as the boost time
// drains, with the stored count checked at the turning points.
TEST(SpeedAdButton, AtMostThreeAdvertisementsStandAheadOfTheCountdown) {
    BoostGame game;
    game.Seed({});
    game.BootAndSettle();
    game.AdsReady();
    game.OpenPanel();
    ASSERT_TRUE(game.AdsButton().activeSelf());
    for (std::int64_t booked : {150, 300, 450}) {
        game.WatchAd(sky::AdFinishResult::Finished);
        game.Wait(1.2);  // the next advertisement fills (and the countdown takes a second)
        EXPECT_EQ(game.Panel().bookedUpTo, booked);
        // Three waits of 1.2 s come to 3.6 s, plus a few frames, so the countdown may have taken
        // up to 4 seconds by the last round.
        EXPECT_GE(game.Speed().slidertime, booked - 4);
    }
    EXPECT_EQ(game.Panel().adCount, 3);
    EXPECT_EQ(game.store().GetInt("speedxxadscount"), 3);
    EXPECT_TRUE(game.Logged("speed广告奖励"));
    EXPECT_EQ(game.store().GetString("tasktodayads"), "20240101");
    EXPECT_FALSE(game.AdsButton().activeSelf());
    EXPECT_TRUE(game.Logged("RemoveListener"));

    // Hidden, the button no longer listens: another finished advertisement pays nothing.
    const std::int64_t before = game.Speed().slidertime;
    // The advertisement is shown and ended directly at the service, since the hidden button cannot
    // be tapped.
    game.services().ads->Show(AdIdentifiers::placementId);
    game.services().ads->EndShown(sky::AdFinishResult::Finished);
    game.Frames(1);
    EXPECT_EQ(game.Speed().slidertime, before);

    // Falling into the 300 window gives one back, into the 150 window another.
    game.SetTimeLeft(301);
    // A little over a second lets one tick of the countdown land, taking 301 to 300; the count
    // then drops from 3 to 2. The same wait below takes 151 to 150 and 1 to 0.
    game.Wait(1.1);
    EXPECT_EQ(game.Panel().adCount, 2);
    EXPECT_TRUE(game.AdsButton().activeSelf());
    game.SetTimeLeft(151);
    game.Wait(1.1);
    EXPECT_EQ(game.Panel().adCount, 1);
    EXPECT_EQ(game.store().GetInt("speedxxadscount"), 1);
    // At 0 the count is cleared.
    game.SetTimeLeft(1);
    game.Wait(1.1);
    EXPECT_EQ(game.Panel().adCount, 0);
    EXPECT_EQ(game.Panel().bookedUpTo, 0);
    EXPECT_EQ(game.store().GetInt("speedxxadscount"), 0);
    EXPECT_FALSE(game.wallet().Boosted());
}

// Only one advertisement has been watched here, so it is the time limit and not the count of three
// that hides the button.
TEST(SpeedAdButton, At1050SecondsAnAdvertisementLeadsTo1200And1051OffersNone) {
    BoostGame game;
    game.Seed({});
    game.BootAndSettle();
    game.AdsReady();
    game.SetTimeLeft(1050);
    game.OpenPanel();
    ASSERT_TRUE(game.AdsButton().activeSelf());
    game.WatchAd(sky::AdFinishResult::Finished);
    // The sum is exact, 1050 + 150, because no whole second of countdown passes between setting
    // the time and the reward.
    EXPECT_EQ(game.Speed().slidertime, 1200);
    EXPECT_EQ(game.store().GetInt("slidertime"), 1200);
    EXPECT_FALSE(game.AdsButton().activeSelf());
    game.ClosePanel();
    // Closing after time was added brings up the overlay, which has to be dismissed before the
    // panel is opened again.
    game.Tap(game.Overlay());
    game.Wait(1.2);  // the next advertisement fills
    game.SetTimeLeft(1051);
    game.OpenPanel();
    EXPECT_FALSE(game.AdsButton().activeSelf());
}

// Clearing the count is the panel's work, not the countdown's: with the panel closed the boost
// runs out but the stored count stays at 1 until the next opening.
TEST(SpeedAdButton, TheCountRunOutWhileThePanelWasClosedIsClearedAtItsNextShowing) {
    BoostGame game;
    game.Seed({});
    game.BootAndSettle();
    game.AdsReady();
    game.OpenPanel();
    game.WatchAd(sky::AdFinishResult::Finished);
    game.ClosePanel();
    game.Tap(game.Overlay());  // letting go of a touch on the overlay hides it
    EXPECT_FALSE(game.Overlay().activeSelf());
    game.SetTimeLeft(1);
    game.Wait(1.5);
    EXPECT_EQ(game.store().GetInt("speedxxadscount"), 1);
    game.OpenPanel();
    EXPECT_EQ(game.Panel().adCount, 0);
    EXPECT_EQ(game.store().GetInt("speedxxadscount"), 0);
}

TEST(SpeedAdButton, SkippedOrFailedPayNothingAndNoAdvertisementMeansNoButton) {
    BoostGame game;
    game.Seed({});
    game.BootAndSettle();
    game.AdsReady();
    game.OpenPanel();
    game.WatchAd(sky::AdFinishResult::Skipped);
    // The next advertisement needs this time to fill before the second attempt.
    game.Wait(1.2);
    game.WatchAd(sky::AdFinishResult::Failed);
    EXPECT_EQ(game.Speed().slidertime, 0);
    // This key is written when an advertisement pays out, as the test of three advertisements
    // shows, so its absence means neither attempt was counted.
    EXPECT_FALSE(game.store().HasKey("tasktodayads"));
    EXPECT_TRUE(game.Actions("android5_speedxx") == std::vector<std::string>{"open="});

    game.ClosePanel();
    game.services().ads->SetReadyOverride(false);
    game.Frames(1);
    game.OpenPanel();
    EXPECT_FALSE(game.AdsButton().activeSelf());
    EXPECT_FALSE(game.Panel().adButton2->adsStarted);
    // The button must also stay away after the opening, not just on the first frame.
    game.Wait(1);
    EXPECT_FALSE(game.AdsButton().activeSelf());
}

TEST(SpeedPanel, ClosingAfterABuyShowsTheOverlayWithTheTimeFor15Seconds) {
    BoostGame game;
    game.Seed({});
    game.store().SetInt("jewel", 3);
    game.BootAndSettle();
    game.OpenPanel();
    EXPECT_EQ(game.InterfaceSound(), "music/button");
    // While the panel is open it holds a place in the celebration queue and the player level
    // display is hidden; closing has to undo both, or the display would stay hidden.
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(game.Panel().object()));
    EXPECT_FALSE(game.scene().Service<PlayerLevel>()->object().activeSelf());
    game.Tap(game.PanelPart("SpeedxxBuy"));
    game.Frames(1);
    EXPECT_EQ(game.TimeLabel(), "02:30");
    game.ClosePanel();
    EXPECT_EQ(game.InterfaceSound(), "music/turnoffbutton");
    EXPECT_FALSE(game.Panel().object().activeSelf());
    EXPECT_TRUE(game.scene().Service<PlayerLevel>()->object().activeSelf());
    EXPECT_EQ(game.Actions("android5_speedxx"), (std::vector<std::string>{"open=", "buy=", "turnoff="}));
    ASSERT_TRUE(game.Overlay().activeSelf());
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(game.Overlay()));
    // 14.5 s and then 0.6 s put the two checks on either side of the overlay's 15 seconds.
    game.Wait(14.5);
    ASSERT_TRUE(game.Overlay().activeSelf());
    // The countdown ran on with the panel hidden: 150 s less the 14 s since.
    EXPECT_EQ(game.Find("Canvas/HMIALL/Speedxxblackbg(Clone)/SpeedxxblackbgTime").GetComponent<sky::Text>()->text, "02:16");
    game.Wait(0.6);
    EXPECT_FALSE(game.Overlay().activeSelf());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(game.Overlay()));
    EXPECT_TRUE(game.gm().celebrationQueue.empty());

    // Closing without adding time shows no overlay.
    game.OpenPanel();
    game.ClosePanel();
    EXPECT_FALSE(game.Overlay().activeSelf());
}

TEST(SpeedPanel, ADayOfBoostFillsTheBarAndOffersNothingUntil1050SecondsAreLeft) {
    BoostGame game;
    game.Seed({});
    game.store().SetInt("jewel", 50);
    game.BootAndSettle();
    game.AdsReady();
    // A grant made this way is not held to the 1200 seconds that limit buying.
    game.Speed().AddBoostTime(86400);  // as the lucky wheel grants it
    game.Frames(1);
    EXPECT_TRUE(game.wallet().Boosted());
    game.OpenPanel();
    EXPECT_EQ(game.TimeLabel(), "01:00:00:00");
    EXPECT_FLOAT_EQ(game.PanelPart("SpeedxxBar").GetComponent<sky::Slider>()->value(), 1.0f);
    EXPECT_FALSE(game.BuyButton().interactable);
    EXPECT_FALSE(game.AdsButton().activeSelf());
    // Under the day, the rule says when buying opens again and how far it can fill.
    const auto textOf = [&](std::string_view part) { return game.PanelPart(part).GetComponent<sky::Text>()->text; };
    EXPECT_EQ(textOf("SpeedxxRule"), "Add time while 17:30 or less is left (up to 20:00)");
    // The three income cells have their caption over them, under the bar.
    EXPECT_EQ(textOf("SpeedxxIncomeCaption"), "Income while boosted");
    // Offsets grow upwards: the caption's top edge may not pass the bar's bottom edge, and its
    // bottom edge may not fall below the top of any cell.
    const sky::Object& caption = game.PanelPart("SpeedxxIncomeCaption");
    EXPECT_LE(caption.OffsetMax().y, game.PanelPart("SpeedxxBar").OffsetMin().y);
    for (const char* cell : {"SpeedxxMoney1", "SpeedxxMoney2", "SpeedxxMoney3"})
        EXPECT_GE(caption.OffsetMin().y, game.PanelPart(cell).OffsetMax().y) << cell;
    // The open panel has to change its rule text at once, with no frame run and no reopening.
    StringsOf(game.gm()).Choose(Language::Chinese);
    EXPECT_EQ(textOf("SpeedxxRule"), "剩余时间在 17:30 以内可继续增加，最多 20:00");
    StringsOf(game.gm()).Choose(Language::English);
    game.SetTimeLeft(1051);
    // One tick takes 1051 to 1050, and both offers must return while the panel stays open.
    game.Wait(1.05);
    EXPECT_TRUE(game.BuyButton().interactable);
    EXPECT_TRUE(game.AdsButton().activeSelf());
}

TEST(SpeedCountdown, ResumesAfterARestartAndAKillLosesAtMostASecond) {
    BoostGame game;
    game.Seed({});
    game.store().SetInt("slidertime", 95);
    // Booting without the settling time keeps the stored 95 seconds whole for the exact check
    // below.
    game.Boot();
    game.Frames(1);
    EXPECT_TRUE(game.wallet().Boosted());
    EXPECT_EQ(game.Speed().slidertime, 95);
    // Ten whole ticks fit in 10.5 s, so 95 becomes 85; the spare half second keeps the check away
    // from a tick. The store holding the same number is what limits the loss to a second.
    game.Wait(10.5);
    EXPECT_EQ(game.Speed().slidertime, 85);
    EXPECT_EQ(game.store().GetInt("slidertime"), 85);
    game.Restart();
    game.Frames(1);
    EXPECT_TRUE(game.wallet().Boosted());
    EXPECT_EQ(game.Speed().slidertime, 85);
    game.Wait(85.1);
    EXPECT_EQ(game.Speed().slidertime, 0);
    EXPECT_FALSE(game.wallet().Boosted());
    EXPECT_FALSE(game.Speed().countingDown);
}

// The boost halves the lap from 6.25 s to 3.125 s and doubles the income from 4/s to 8/s. When it
// ends, both must go back without moving the airplane along its path.
TEST(SpeedCountdown, WhenTheBoostRunsOutAFlyerKeepsItsPlaceOnTheLapAndTheRateFollows) {
    BoostGame game;
    game.Seed({{1, "1/False"}});
    game.BootAndSettle();
    game.Launch(1);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/MoneySecText"), "4/s");
    // Two seconds of boost cover about 2 / 3.125 = 0.64 of a lap, so the loop below can compare
    // growing fractions without meeting the start of a new lap.
    game.Speed().AddBoostTime(2);
    game.Frames(2);
    Airplane& plane = game.Plane(1);
    EXPECT_DOUBLE_EQ(plane.curPathTween.Duration(), 3.125);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/MoneySecText"), "8/s");
    EXPECT_EQ(game.wallet().ShownIncomePerSecond().Display(), "4");  // what offline earnings pay: the boost does not run away
    // Frame by frame across the end of the boost: the lap goes on from where it was.
    double before = plane.curPathTween.CompletedFraction();
    // Both conditions are awaited because the wallet and the airplane each keep their own boost
    // state.
    while (game.wallet().Boosted() || plane.speedBoostOn) {
        game.Frames(1);
        const double now = plane.curPathTween.CompletedFraction();
        // One frame should advance 1/60 s over the current lap time: about 0.0053 boosted and
        // 0.0027 after. The two differ by more than the tolerance of 0.002, so even a single frame
        // at the wrong speed fails, as would a lap that started over.
        EXPECT_NEAR(now, before + 1.0 / 60 / plane.curPathTween.Duration(), 2e-3);
        before = now;
    }
    EXPECT_DOUBLE_EQ(plane.curPathTween.Duration(), 6.25);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/MoneySecText"), "4/s");
}

}  // namespace
