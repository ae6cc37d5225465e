// The tutorial overlay: what it lets through, when its finger moves and pauses, and how a drag step
// is told done.
#include <gtest/gtest.h>

#include "tutorial/TutorialFixture.h"

namespace {

using testtutorial::TutorialGame;

TEST(Overlay, LetsThroughOnlyTheTouchesItsStepAsksFor) {
    TutorialGame game;
    game.Boot();
    ASSERT_TRUE(game.UntilStepShown());
    // Step one: the first slot and the runway are reachable; nothing else is.
    EXPECT_EQ(game.Under(game.Slot(1)), &game.Slot(1));
    EXPECT_EQ(game.Under(game.Runway()), &game.Runway());
    for (const char* covered : {"Canvas/BG/ShopButton", "Canvas/BG/MaininterfaceShop", "Canvas/BG/DestoryAirplane",
                                "Canvas/BG/HangarArea/Grid2", "Canvas/BG/PlayerLevel/LevelBadge", "Canvas/BG/DebugButton",
                                "Canvas/BG/RankingButton", "Canvas/BG/SpeedxxButton", "Canvas/BG/BigDialButton"})
        EXPECT_EQ(game.Under(game.Find(covered)), &game.Root()) << covered;
    game.Tap(game.Find("Canvas/BG/ShopButton"));
    game.Wait(0.5);
    EXPECT_FALSE(game.MainButton().shopPanel && game.MainButton().shopPanel->activeSelf());
    // Drops anywhere but the runway neither complete the step nor do what they would do elsewhere.
    const std::string money = game.Money();
    game.DragTo(1, game.Find("Canvas/BG/DestoryAirplane"));
    game.DragTo(1, 2);
    EXPECT_EQ(game.LevelIn(1), 1);
    EXPECT_EQ(game.LevelIn(2), 0);
    EXPECT_EQ(game.Money(), money);
    EXPECT_EQ(game.TutorialRecord(), "GuidanceOne/1");
    EXPECT_TRUE(game.StepShown());
}

TEST(Overlay, InTheMergeStepTheDragStartsOnlyOnTheFirstOfThePair) {
    TutorialGame game;
    game.Seed({{1, "1/True"}, {2, "1/False"}, {3, "1/False"}}, 1);
    game.store().SetString("GuidanceType", "GuidanceThree/1");
    game.Boot();
    ASSERT_TRUE(game.UntilStepShown());
    ASSERT_EQ(game.Overlay().stepGoal.get(), &game.Slot(3));
    // The goal's tile takes no press: a drag from it begins on the dim and moves nothing.
    EXPECT_EQ(game.Under(game.Slot(3)), &game.Root());
    game.DragTo(3, 2);
    EXPECT_EQ(game.LevelIn(2), 1);
    EXPECT_EQ(game.LevelIn(3), 1);
    EXPECT_EQ(game.TutorialRecord(), "GuidanceThree/1");
    // The other way round it merges, and the step is done.
    game.DragTo(2, 3);
    EXPECT_EQ(game.TutorialRecord(), "GuidanceThree/0");
    game.Wait(0.6);
    EXPECT_EQ(game.LevelIn(3), 2);
}

TEST(Overlay, TheFingerWaitsForTheSpotlightThenHidesWhileAFingerIsDown) {
    TutorialGame game;
    game.Boot();
    ASSERT_TRUE(game.UntilStepShown());
    GuidanceOverlay& overlay = game.Overlay();
    sky::Object& finger = overlay.fingerImage->object();
    const sky::Vec2 start = finger.WorldPosition();
    EXPECT_FLOAT_EQ(overlay.loopDelay, 0.8f);
    game.Wait(0.75);
    EXPECT_EQ(finger.WorldPosition(), start);  // still waiting
    game.Wait(0.3);
    EXPECT_NE(finger.WorldPosition(), start);  // on its way to the runway
    EXPECT_EQ(overlay.loopDelay, 0.0f);      // the spotlight's intro is over
    // A finger on the screen (on the dim: it does nothing else) hides the finger and the ring.
    const sky::Vec2 dim{0, -500};
    game.host().input().PointerDown(dim);
    game.Wait(1);
    EXPECT_FALSE(finger.activeSelf());
    EXPECT_FALSE(overlay.ringImage->object().activeSelf());
    const sky::Vec2 held = finger.WorldPosition();
    game.Wait(0.5);
    EXPECT_EQ(finger.WorldPosition(), held);  // paused
    // Released after the intro, they start over at once, from the first slot.
    game.host().input().PointerUp(dim);
    game.Frames(2);
    EXPECT_TRUE(finger.activeSelf());
    EXPECT_TRUE(overlay.ringImage->object().activeSelf());
    EXPECT_LT(sky::Distance(finger.WorldPosition(), start), 20.0f);
}

}  // namespace
