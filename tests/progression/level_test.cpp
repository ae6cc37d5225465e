// The player level: the requirement table, one level per evaluation, the slots and the level-up
// panel that follow, and the panel's reward.
#include <gtest/gtest.h>

#include "core/MoneySystem.h"
#include "hangar/NewAirplaneShowcase.h"
#include "hangar/HangarSlots.h"
#include "hangar/AirplaneCatalogue.h"
#include "progression/LevelFixture.h"

namespace {

using testlevels::LevelGame;

// Level 1 is the real exception: half its square rounds down to 0, so it would need no points at
// all, while level 2 gives 2 either way. From there the table is the plain rule: level 3 gives 9 /
// 2 = 4, level 15 gives 225 / 2 = 112.
TEST(LevelRequirement, LevelsUpToTwoNeedThemselvesThenHalfTheSquareRoundedDown) {
    const int expected[] = {1, 2, 4, 8, 12, 18, 24, 32, 40, 50, 60, 72, 84, 98, 112};
    for (int level = 1; level <= 15; ++level) EXPECT_EQ(PlayerLevel::Requirement(level), expected[level - 1]) << level;
    // The rule has no upper end: 46 * 46 / 2 = 1058, and 101 * 101 / 2 = 5100.5 drops its half.
    EXPECT_EQ(PlayerLevel::Requirement(46), 1058);
    EXPECT_EQ(PlayerLevel::Requirement(101), 5100);
    EXPECT_EQ(PlayerLevel::Requirement(0), 0);
}

TEST(LevelRequirement, NewSlotLevelsAreTwoThreeAndTheOddOnesBelow35) {
    for (int level = 2; level <= 40; ++level) {
        // Seventeen levels qualify: 2, 3 and the odd ones from 5 to 33. With the three slots open
        // at level 1 they make 20, the bound the slot test below relies on.
        const bool expected = level <= 3 || (level % 2 == 1 && level <= 33);
        EXPECT_EQ(PlayerLevel::OpensSlot(level), expected) << level;
    }
}

TEST(ProgressText, AMergeCompletesAtMostOneLevelAndThePointsBeyondAreLost) {
    LevelGame game;
    // Level 2 with 1 point: a merge into level 5 adds 4, the requirement is 2.
    game.Seed({{1, "4/False"}, {2, "4/False"}}, 2, 4);
    game.store().SetInt("leveltempo", 1);
    game.BootAndSettle();
    // Despite its name this is a number: the points the current level needs. One point of 2 puts
    // the slider at half.
    EXPECT_EQ(game.Levels().progressText, 2);
    EXPECT_FLOAT_EQ(game.Levels().progressSlider->value(), 0.5f);
    game.DragTo(1, 2);
    game.Wait(0.6);
    // 1 + 4 = 5 points are held against a requirement of 2. The 3 left over are dropped, not
    // carried into level 3, which would need 4.
    EXPECT_EQ(game.player().Level(), 3);
    EXPECT_EQ(game.player().Points(), 0);
    EXPECT_EQ(game.store().GetInt("level", 0), 3);
    EXPECT_EQ(game.store().GetInt("leveltempo", -1), 0);
    EXPECT_EQ(game.Levels().levelText->text, "3");
    EXPECT_FLOAT_EQ(game.Levels().progressSlider->value(), 0.0f);

    // However many points are held, one call gains one level.
    testgame::SetPoints(game.player(), 500);
    // Level 3 needs 4, so 500 points would cover several levels if the call looped. It must stop
    // at level 4 and clear the rest.
    game.Levels().ProgressText();
    EXPECT_EQ(game.player().Level(), 4);
    EXPECT_EQ(game.player().Points(), 0);
    testgame::SetPoints(game.player(), 3);
    // 3 points are short of the 8 that level 4 needs, so this call changes no level. It keeps the
    // points, saves them and refreshes the slider.
    game.Levels().ProgressText();
    EXPECT_EQ(game.player().Level(), 4);
    EXPECT_EQ(game.Levels().progressText, 8);
    EXPECT_FLOAT_EQ(game.Levels().progressSlider->value(), 3.0f / 8.0f);
    EXPECT_EQ(game.store().GetInt("leveltempo", -1), 3);
}

TEST(ProgressText, EachLevelUpOpensTheSlotsOfTheNewLevelAndSignsTheNewSlotOnThePanel) {
    LevelGame game;
    game.Seed({}, 1);
    game.BootAndSettle();
    GameManager& gm = game.gm();
    for (int newlevel = 2; newlevel <= 40; ++newlevel) {
        testgame::SetLevel(testgame::PlayerOf(gm), newlevel - 1);  // one level at a time: already there
        // Exactly the requirement of the current level, so each pass completes one level and
        // leaves no points over.
        testgame::SetPoints(testgame::PlayerOf(gm), PlayerLevel::Requirement(testgame::PlayerOf(gm).Level()));
        game.Levels().ProgressText();
        ASSERT_EQ(testgame::PlayerOf(gm).Level(), newlevel);
        EXPECT_EQ(gm.scene().Service<HangarSlots>()->openSlots, HangarSlots::OpenSlots(newlevel)) << newlevel;
        const int open = HangarSlots::OpenSlots(newlevel);
        EXPECT_TRUE(game.Slot(open).activeSelf()) << newlevel;
        // Slot 20 is the last one, so from level 33 on there is no next slot to look up.
        if (open < 20) {
            EXPECT_FALSE(game.Slot(open + 1).activeSelf()) << newlevel;
        }
        // The sign has to be switched off again as well: level 3 shows it, level 4 must hide it,
        // level 5 shows it once more.
        EXPECT_EQ(game.Levelup().newSlot->activeSelf(), PlayerLevel::OpensSlot(newlevel)) << newlevel;
        EXPECT_EQ(game.Levelup().level->text, std::to_string(newlevel));
    }
    // Every level-up queued the panel and sent its action.
    EXPECT_EQ(gm.openPanels.Count(), 39u);
    long levelUps = 0;
    for (const auto& e : game.services().events->Records())
        if (e.name == "Level Up") {
            ++levelUps;
            ASSERT_TRUE(e.params.has_value());
            // No airplane was seeded or merged, so the highest airplane level stays 1 however far
            // the player level climbs.
            EXPECT_EQ((*e.params)[0].second, "MaxAirplane :1");
        }
    EXPECT_EQ(levelUps, 39);
}

TEST(LevelupUser, ClosingPaysThreeDiamondsAndTheNewLevelsIncomeIntoBothTotals) {
    LevelGame game;
    // Level 1: one merge of two level-1 airplanes completes it.
    game.Seed({{1, "1/False"}, {2, "1/False"}}, 1, 2);
    game.store().SetString("curmoney", "1000");
    game.store().SetString("curmoneyAll", "5000");
    game.store().SetInt("jewel", 7);
    game.BootAndSettle();
    game.DragTo(1, 2);
    game.Wait(0.6);
    LevelUpReward& panel = game.Levelup();
    ASSERT_EQ(game.player().Level(), 2);
    ASSERT_TRUE(panel.object().activeSelf());
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(panel.object()));
    // Taken from the catalogue instead of written out, so a change of the tuning does not break
    // this test.
    const std::string income = AirplaneCatalogue::IncomeFigure(2, StandardTuning());
    EXPECT_EQ(panel.level->text, "2");
    EXPECT_EQ(panel.jewel->text, "+3");
    EXPECT_EQ(panel.money->text, "+" + income);
    EXPECT_TRUE(panel.newSlot->activeSelf());
    // Level 1 has three open slots, so the one that level 2 opens is slot 4.
    EXPECT_TRUE(game.Slot(4).activeSelf());

    game.Tap(*panel.object().FindChild("LevelupPanel")->FindChild("LevelupTurnoff"));
    EXPECT_FALSE(panel.object().activeSelf());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(panel.object()));
    EXPECT_TRUE(game.gm().openPanels.empty());
    EXPECT_EQ(game.wallet().DiamondCount().count(), 10);
    EXPECT_EQ(game.store().GetInt("jewel", 0), 10);
    // The panel shows the income as a formatted figure, while the store keeps plain digits. The
    // figure is turned into digits before it is added to both seeded totals.
    const std::string paid = MoneySystem::DigitsOf(income);
    EXPECT_EQ(game.store().GetString("curmoney"), MoneySystem::AddDigits("1000", paid));
    EXPECT_EQ(game.store().GetString("curmoneyAll"), MoneySystem::AddDigits("5000", paid));
}

TEST(LevelupUser, BeyondTheCatalogueOnlyTheDiamondsArePaid) {
    LevelGame game;
    game.Seed({}, 46);
    game.store().SetString("curmoney", "1000");
    game.BootAndSettle();
    // Completing level 46 leads to 47, for which the catalogue has no airplane. The income is then
    // +0, and no slot opens either: 47 is odd but above 33.
    testgame::SetPoints(game.player(), PlayerLevel::Requirement(46));
    game.Levels().ProgressText();
    LevelUpReward& panel = game.Levelup();
    EXPECT_EQ(panel.money->text, "+0");
    EXPECT_FALSE(panel.newSlot->activeSelf());
    // No frame has run since the level-up, so the test shows the panel itself and calls Close
    // directly instead of tapping.
    panel.object().SetActive(true);
    panel.Close();
    EXPECT_EQ(game.wallet().DiamondCount().count(), 3);
    EXPECT_EQ(game.wallet().Balance().digits(), "1000");
}

TEST(LevelupUser, TheShowcaseAndTheLevelUpPanelTakeTurnsThroughTheQueue) {
    LevelGame game;
    // A merge into a new highest level 2 that also completes player level 1: the showcase is queued
    // first, the level-up panel after it.
    game.Seed({{1, "1/False"}, {2, "1/False"}}, 1, 1);
    game.BootAndSettle();
    game.DragTo(1, 2);
    game.Wait(0.6);
    GameManager& gm = game.gm();
    sky::Object& showcase = gm.scene().Require<NewAirplaneShowcase>("the showcase").object();
    sky::Object& levelup = game.Levelup().object();
    // Both panels are in the list at once, but only the first is active. Closing it is what brings
    // up the second.
    ASSERT_EQ(gm.openPanels.Count(), 2u);
    EXPECT_TRUE(showcase.activeSelf());
    EXPECT_FALSE(levelup.activeSelf());
    game.Tap(*showcase.FindChild("MaxairplanePanel")->FindChild("MaxairplaneOnclick"));
    EXPECT_FALSE(showcase.activeSelf());
    EXPECT_TRUE(levelup.activeSelf());
    // Read after the showcase has closed, so the difference checked below is the level-up panel's
    // reward alone.
    const int jewels = testgame::WalletOf(gm).DiamondCount().count();
    game.Tap(*levelup.FindChild("LevelupPanel")->FindChild("LevelupTurnoff"));
    EXPECT_FALSE(levelup.activeSelf());
    EXPECT_TRUE(gm.openPanels.empty());
    EXPECT_TRUE(gm.celebrationQueue.empty());
    EXPECT_EQ(testgame::WalletOf(gm).DiamondCount().count(), jewels + 3);
}

}  // namespace
