// The advertisement box panel: closing, watching to the end, and an interrupted advertisement, for a
// best airplane of level 3 and of level 10.
#include <gtest/gtest.h>

#include "core/AdIdentifiers.h"
#include "progression/LevelFixture.h"

namespace {

using testlevels::LevelGame;

// Close taps the panel's close button. The other three start the advertisement and differ only in
// the result it ends with.
enum class Choice { Close, Finished, Skipped, Failed };

struct Case {
    int maxAirplaneLevel;
    Choice choice;
    int boxLevel;  // 0: no box
};

class BoxAdsOutcome : public testing::TestWithParam<Case> {};

TEST_P(BoxAdsOutcome, PaysTheBoxItPromisesAndOnlyAWatchedAdvertisementStampsTheDay) {
    const Case c = GetParam();
    LevelGame game;
    // No airplanes are seeded, so the box lands on slot 1, where the test looks for it before and
    // after the choice.
    game.Seed({}, 5, c.maxAirplaneLevel);
    game.BootAndSettle();
    // Must come before the drop: without a ready advertisement the box would be an ordinary one
    // and would not lead to this panel.
    game.AdsReady();
    game.Levels().DropAirplaneBox(true);
    game.Wait(1.6);
    game.Tap(game.BoxOn(1)->object());
    game.Wait(0.7);
    AdBoxPanel& panel = game.BoxAds();
    ASSERT_TRUE(panel.object().activeSelf());
    sky::Object& root = panel.object();
    switch (c.choice) {
        case Choice::Close:
            game.Tap(*root.FindChild("BoxAdsPanel")->FindChild("BoxAdsClose"));
            break;
        case Choice::Finished:
        case Choice::Skipped:
        case Choice::Failed: {
            game.Tap(*root.FindChild("BoxAdsPanel")->FindChild("BoxAdsWatch"));
            ASSERT_TRUE(game.services().ads->IsShowing());
            // While the advertisement plays the panel stays, and so does the gift-box timer.
            EXPECT_TRUE(game.gm().celebrationQueue.Contains(root));
            const auto result = c.choice == Choice::Finished  ? sky::AdFinishResult::Finished
                                : c.choice == Choice::Skipped ? sky::AdFinishResult::Skipped
                                                              : sky::AdFinishResult::Failed;
            game.services().ads->EndShown(result);
            game.Frames(1);
            // A skipped and a failed advertisement are handled alike, down to the logged line.
            EXPECT_TRUE(game.Logged(c.choice == Choice::Finished ? "boxads广告奖励" : "boxads跳过广告"));
            break;
        }
    }
    EXPECT_FALSE(root.activeSelf());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(root));
    EXPECT_TRUE(game.Logged("RemoveListener"));
    if (c.boxLevel == 0) {
        EXPECT_EQ(game.BoxCount(), 0);
    } else {
        // The box paid out stands on slot 1 again, in place of the one that was tapped.
        ASSERT_NE(game.BoxOn(1), nullptr);
        EXPECT_EQ(game.BoxedLevel(1), c.boxLevel);
    }
    EXPECT_EQ(game.store().HasKey("tasktodayads"), c.choice == Choice::Finished);
    if (c.choice == Choice::Finished) {
        EXPECT_EQ(game.store().GetString("tasktodayads"), "20240101");
    }

    // Hidden, the panel no longer listens: a later advertisement pays it nothing.
    const int boxes = game.BoxCount();
    // Gives the next advertisement time to fill. It is then shown directly, not through the panel,
    // so a listener left behind would show up as an extra box.
    game.Wait(1.2);
    game.services().ads->Show(AdIdentifiers::placementId);
    game.services().ads->EndShown(sky::AdFinishResult::Finished);
    game.Frames(1);
    EXPECT_EQ(game.BoxCount(), boxes);
}

// With a best airplane of level 3, closing and watching both pay a level 1 box. Only level 10
// tells them apart, with 5 for closing and 6 for watching. Breaking off the advertisement pays
// nothing, which is less than closing.
INSTANTIATE_TEST_SUITE_P(LevelsForTheBestAirplane, BoxAdsOutcome,
                         testing::Values(Case{3, Choice::Close, 1}, Case{3, Choice::Finished, 1},
                                         Case{10, Choice::Close, 5}, Case{10, Choice::Finished, 6},
                                         Case{10, Choice::Skipped, 0}, Case{10, Choice::Failed, 0}));

// Slot 1 is taken, so the box goes to slot 2. Its level matches a finished advertisement at best
// level 10, but the day is not stamped.
TEST(BoxAds, TheGameManagersBoxAwardGivesTheWatchedAdvertisementsBox) {
    LevelGame game;
    game.Seed({{1, "2/False"}}, 3, 10);
    game.BootAndSettle();
    game.gm().GiveAdBox();
    EXPECT_EQ(game.BoxedLevel(2), 6);
    EXPECT_FALSE(game.store().HasKey("tasktodayads"));
}

TEST(BoxAds, WithoutAReadyAdvertisementTheWatchButtonCannotBeUsedAndAnAdvertisementBoxIsNotDropped) {
    LevelGame game;
    game.Seed({}, 3, 10);
    game.BootAndSettle();
    game.AdsReady();
    // Overrides the advertisement that AdsReady has just filled, so the network is initialised and
    // only readiness is missing.
    game.services().ads->SetReadyOverride(false);
    game.Frames(1);
    game.Levels().DropAirplaneBox(true);
    EXPECT_FALSE(game.BoxAds().adsStarted);
    EXPECT_FALSE(game.BoxAds().adButton->interactable);
    ASSERT_NE(game.BoxOn(1), nullptr);
    EXPECT_FALSE(game.BoxOn(1)->adBox);
    // The level is checked as a range. Even its top, 3, is below the 5 or 6 that an advertisement
    // box pays for the same best airplane.
    EXPECT_GE(game.BoxedLevel(1), 1);
    EXPECT_LE(game.BoxedLevel(1), 3);
}

}  // namespace
