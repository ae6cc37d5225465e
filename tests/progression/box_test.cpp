// Gift boxes: where they fall, what they hold, how they open, what a restart leaves of them, and
// the game manager's timer that drops them.
#include <gtest/gtest.h>

#include <set>

#include "core/TutorialDim.h"
#include "progression/LevelFixture.h"

namespace {

using testlevels::LevelGame;

TEST(DropAirplaneBox, TheBoxFallsIntoTheFirstFreeOpenSlotAndItsAirplaneIsSavedAtOnce) {
    LevelGame game;
    // Level 5: six open slots; 1 and 3 hold airplanes.
    game.Seed({{1, "2/False"}, {3, "2/False"}}, 5, 8);
    game.BootAndSettle();
    game.AdsReady();
    game.Levels().DropAirplaneBox(3, 1.0f);
    HangarGiftBox* box = game.BoxOn(2);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(game.Grid(2).hasBox);
    EXPECT_EQ(game.BoxedLevel(2), 3);
    EXPECT_FALSE(box->hiddenAirplane->activeSelf());
    EXPECT_EQ(game.Record(2), "3/False");
    EXPECT_EQ(box->object().anchoredPosition.y, PlayerLevel::kFallHeight);
    // Halfway through the fall it is on its way; after it, it stands on the slot.
    game.Wait(0.5);
    EXPECT_GT(box->object().LocalPosition().y, 0.0f);
    EXPECT_LT(box->object().LocalPosition().y, PlayerLevel::kFallHeight);
    game.Wait(0.55);
    EXPECT_FLOAT_EQ(box->object().LocalPosition().y, 0.0f);

    // A slot with an advertisement box is taken too: the next box goes further on.
    game.Levels().DropAirplaneBox(true);
    ASSERT_NE(game.BoxOn(4), nullptr);
    EXPECT_TRUE(game.BoxOn(4)->adBox);
    EXPECT_FALSE(game.BoxOn(4)->hiddenAirplane);
    EXPECT_EQ(game.Record(4), "null/False");
    game.Levels().DropAirplaneBox(1, 1.0f);
    EXPECT_EQ(game.BoxedLevel(5), 1);
    // A boxed airplane is neither dragged nor a merge partner.
    game.DragTo(2, 6);
    EXPECT_EQ(game.LevelIn(6), 0);
    EXPECT_EQ(game.Record(2), "3/False");
}

TEST(DropAirplaneBox, AFullHangarOrALevelOutsideTheCatalogueDropsNothing) {
    LevelGame game;
    game.Seed({{1, "1/False"}, {2, "2/False"}, {3, "3/False"}}, 1);
    game.BootAndSettle();
    game.AdsReady();
    game.Levels().DropAirplaneBox(2, 1.0f);
    game.Levels().DropAirplaneBox(true);
    EXPECT_EQ(game.CountLogged("没有多余格子"), 2);
    EXPECT_EQ(game.BoxCount(), 0);
    EXPECT_EQ(game.Record(1), "1/False");
    EXPECT_EQ(game.Record(2), "2/False");
    EXPECT_EQ(game.Record(3), "3/False");

    // Room again, but level 47 does not exist: no airplane, no box, the slot's record as it was.
    game.Seed({{3, "null/False"}}, 1);
    game.Restart();
    game.Wait(1.2);
    game.Levels().DropAirplaneBox(47, 1.0f);
    game.Frames(1);
    EXPECT_EQ(game.BoxCount(), 0);
    EXPECT_EQ(game.Record(3), "null/False");
    EXPECT_EQ(game.LevelIn(3), 0);
    EXPECT_EQ(game.Slot(3).childCount(), 1u);  // its same-level frame only
}

TEST(HangarGiftBox, ATapOpensTheBoxAfterItsShakeAndLeftAloneItOpensAfterFiveSeconds) {
    LevelGame game;
    game.Seed({}, 5, 8);
    game.BootAndSettle();
    game.Levels().DropAirplaneBox(3, 1.0f);
    game.Levels().DropAirplaneBox(4, 1.0f);
    HangarGiftBox& tapped = *game.BoxOn(1);
    sky::Object& plane = *tapped.hiddenAirplane;
    game.Wait(1.1);
    game.Tap(tapped.object());
    game.Wait(0.3);
    EXPECT_NE(tapped.object().localRotation, 0.0f);  // shaking
    EXPECT_FALSE(plane.activeSelf());
    game.Wait(0.3);
    EXPECT_EQ(game.BoxOn(1), nullptr);
    EXPECT_TRUE(plane.activeSelf());
    EXPECT_FALSE(game.Grid(1).hasBox);
    EXPECT_EQ(game.LevelIn(1), 3);

    // The other one waits 5 s from its drop (strictly more), then shakes 0.6 s.
    ASSERT_NE(game.BoxOn(2), nullptr);
    game.Wait(3.35);  // 5.1 s since the drop: opening, still shaking
    ASSERT_NE(game.BoxOn(2), nullptr);
    game.Wait(0.65);
    EXPECT_EQ(game.BoxOn(2), nullptr);
    EXPECT_EQ(game.LevelIn(2), 4);
    // An opened airplane can be dragged like any other: onto the other one they swap.
    game.DragTo(2, 1);
    EXPECT_EQ(game.LevelIn(1), 4);
}

TEST(HangarGiftBox, WhileTheTutorialOrTheAdvertisementPanelIsShownBoxesWaitForATap) {
    LevelGame game;
    game.Seed({}, 5, 8);
    game.BootAndSettle();
    sky::Object& tutorial = game.scene().CreateObject("ProcessGuidance");
    game.scene().Provide(tutorial.AddComponent<TutorialDim>());
    game.Levels().DropAirplaneBox(3, 1.0f);
    game.Wait(20);
    ASSERT_NE(game.BoxOn(1), nullptr);
    tutorial.SetActive(false);
    game.BoxAds().object().SetActive(true);
    game.Wait(20);
    ASSERT_NE(game.BoxOn(1), nullptr);
    EXPECT_FLOAT_EQ(game.BoxOn(1)->waited(), 0.0f);
    // The panel gone, a tap opens it.
    game.BoxAds().object().SetActive(false);
    game.Tap(game.BoxOn(1)->object());
    game.Wait(0.7);
    EXPECT_EQ(game.BoxOn(1), nullptr);
    EXPECT_EQ(game.LevelIn(1), 3);
}

TEST(HangarGiftBox, ABoxedAirplaneComesBackAfterARestartAsAPlainAirplaneAndAnAdvertisementBoxLeavesNothing) {
    LevelGame game;
    game.Seed({}, 5, 8);
    game.BootAndSettle();
    game.AdsReady();
    game.Levels().DropAirplaneBox(6, 1.0f);
    game.Levels().DropAirplaneBox(true);
    ASSERT_NE(game.BoxOn(2), nullptr);
    game.Restart();
    game.Wait(1.2);
    EXPECT_EQ(game.BoxCount(), 0);
    EXPECT_EQ(game.LevelIn(1), 6);
    EXPECT_TRUE(game.Grid(1).AirplaneRoot()->activeSelf());
    EXPECT_FALSE(game.Grid(1).hasBox);
    EXPECT_EQ(game.LevelIn(2), 0);
    EXPECT_EQ(game.Record(2), "null/False");
}

// The gift-box timer ------------------------------------------------------------------------------------

TEST(GiftBoxTimer, TheFirstBoxIsAnAdvertisementBoxAndOpeningItShowsTheOffer) {
    LevelGame game;
    game.Seed({{1, "1/False"}}, 3, 12);
    game.BootAndSettle();
    game.AdsReady();
    game.Wait(30.0 - 1.2 - 1.1 + 0.1 + LevelGame::kRankingFirstShowing);
    HangarGiftBox* box = game.BoxOn(2);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->adBox);
    EXPECT_TRUE(game.Logged("first game =>box"));
    EXPECT_EQ(game.store().GetInt("firstBoxads", 0), 1);
    long firstGame = 0;
    for (const auto& e : game.services().events->Records()) firstGame += e.name == " First Game" ? 1 : 0;
    EXPECT_EQ(firstGame, 1);
    // It opens into the offer; the watch button is ready.
    game.Wait(1.6);
    game.Tap(box->object());
    game.Wait(0.7);
    EXPECT_EQ(game.BoxOn(2), nullptr);
    EXPECT_FALSE(game.Grid(2).hasBox);
    ASSERT_TRUE(game.BoxAds().object().activeSelf());
    EXPECT_TRUE(game.BoxAds().adButton->interactable);
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(game.BoxAds().object()));
}

TEST(GiftBoxTimer, WithNoAdvertisementReadyTheBoxHoldsARandomLevelUpToThePlayerLevel) {
    std::set<int> levels;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        LevelGame game;
        game.Seeded(seed);
        game.Seed({}, 4, 20);
        game.BootAndSettle();
        game.services().ads->SetReadyOverride(false);
        game.Wait(30.0 - 1.2 + 0.1 + LevelGame::kRankingFirstShowing);
        ASSERT_NE(game.BoxOn(1), nullptr) << seed;
        EXPECT_FALSE(game.BoxOn(1)->adBox);
        const int level = game.BoxedLevel(1);
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 4);
        levels.insert(level);
    }
    EXPECT_GT(levels.size(), 2u);
}

TEST(GiftBoxTimer, NoBoxDropsWhileAPanelIsOpenOrAnAirplaneIsDraggedAndTimeBeforeStillCounts) {
    LevelGame game;
    game.Seed({{1, "1/False"}}, 3, 12);
    game.store().SetInt("firstBoxads", 1);
    game.BootAndSettle();
    game.Wait(18.8 + LevelGame::kRankingFirstShowing);  // 20 s of the timer with the settling
    game.Levelup().object().SetActive(true);
    game.Wait(120);
    EXPECT_EQ(game.BoxCount(), 0);
    game.Levelup().object().SetActive(false);
    // A finger holds an airplane for two minutes.
    auto& input = game.host().input();
    const sky::Vec2 from = game.Slot(1).WorldPosition();
    input.PointerDown(from);
    game.Frames(1);
    input.PointerMove(from + sky::Vec2{0, 40});
    game.Frames(1);
    game.Wait(120);
    EXPECT_EQ(game.BoxCount(), 0);
    input.PointerUp(from);
    game.Frames(1);
    // 20 s were collected before; 10 more drop the box.
    game.Wait(9.5);
    EXPECT_EQ(game.BoxCount(), 0);
    game.Wait(1.0);
    EXPECT_EQ(game.BoxCount(), 1);
    EXPECT_TRUE(game.Logged("random game =>box"));
}

}  // namespace
