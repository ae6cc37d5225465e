// The tutorial's steps: the start decision, the four steps of a first run in their order with their
// records and log entries, a restart into a step, and the merge pair the last step and the idle hint
// point at.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scene/GameInvariants.h"
#include "tutorial/IdleHint.h"
#include "tutorial/GuidanceLoops.h"
#include "tutorial/TutorialFixture.h"

namespace {

using testtutorial::kPastStartPage;
using testtutorial::TutorialGame;

TEST(Tutorial, AFirstRunIsLedThroughTheFourStepsInTurnAndEndsAtTheLastRecord) {
    TutorialGame game;
    game.Wait(1.0);
    // Nothing comes up under the start page.
    EXPECT_FALSE(game.StepShown());
    EXPECT_EQ(game.TutorialRecord(), "<absent>");
    game.Wait(kPastStartPage - 1.0);

    // Step one: the first slot's airplane onto the runway. Both timers stand still meanwhile.
    ASSERT_TRUE(game.StepShown());
    EXPECT_EQ(game.TutorialRecord(), "GuidanceOne/1");
    EXPECT_EQ(game.Overlay().shownStep, GuidanceType::GuidanceOne);
    EXPECT_EQ(game.Lifted(game.Slot(1)), 30000);
    EXPECT_EQ(game.Lifted(game.AirplaneIn(1)), 30002);
    EXPECT_EQ(game.Lifted(game.Runway()), 29999);
    game.Wait(40);
    EXPECT_EQ(game.gm().sinceGiftBox, 0.0f);
    EXPECT_EQ(game.gm().idleSeconds, 0.0f);
    EXPECT_EQ(game.BoxCount(), 0);
    game.DragTo(1, game.Runway());
    EXPECT_TRUE(game.Grid(1).inFlight);
    EXPECT_EQ(game.Lifted(game.Slot(1)), -1);
    EXPECT_EQ(game.Lifted(game.AirplaneIn(1)), -1);
    EXPECT_EQ(game.Lifted(game.Runway()), -1);

    // Step two, in the same frame (a game killed after it never stands between the steps): the box
    // that fell into the second slot, lifted above the dim.
    EXPECT_EQ(game.TutorialRecord(), "GuidanceTwo/1");
    ASSERT_NE(game.BoxOn(2), nullptr);
    EXPECT_EQ(game.Lifted(game.BoxOn(2)->object()), 30000);
    EXPECT_EQ(game.BoxedLevel(2), 1);  // the player's level
    game.Wait(10);
    ASSERT_NE(game.BoxOn(2), nullptr) << "the tutorial's box waits for its tap";
    game.Tap(game.BoxOn(2)->object());
    game.Wait(0.7);

    // Step three: the quick buy.
    EXPECT_EQ(game.TutorialRecord(), "GuidanceFour/1");
    EXPECT_EQ(game.Lifted(game.Quick().object()), 30000);
    game.QuickBuy();
    EXPECT_EQ(game.Lifted(game.Quick().object()), -1);
    EXPECT_EQ(game.LevelIn(3), 1);

    // Step four: the merge of the opened airplane and the bought one, the goal's tile not touchable
    // until a finger is down.
    EXPECT_EQ(game.TutorialRecord(), "GuidanceThree/1");
    EXPECT_EQ(game.Overlay().stepObject.get(), &game.Slot(2));
    EXPECT_EQ(game.Overlay().stepGoal.get(), &game.Slot(3));
    EXPECT_FALSE(game.Slot(3).GetComponent<sky::Image>()->raycastTarget);
    game.DragTo(2, 3);
    EXPECT_EQ(game.TutorialRecord(), "GuidanceThree/0");
    EXPECT_FALSE(game.StepShown());
    EXPECT_FALSE(game.Overlay().enabled());
    for (int slot : {2, 3}) EXPECT_EQ(game.Lifted(game.Slot(slot)), -1);
    EXPECT_TRUE(game.Slot(3).GetComponent<sky::Image>()->raycastTarget);
    game.Wait(0.6);
    EXPECT_EQ(game.LevelIn(3), 2);
    EXPECT_EQ(game.player().Level(), 2);

    // The log names the steps in the order they were played.
    EXPECT_EQ(game.GuidanceLog(),
              (std::vector<std::string>{"GuidanceOne=", "GuidanceTwo=", "GuidanceThree=", "GuidanceFour="}));
    // Over: a restart shows nothing.
    game.Restart();
    game.Wait(kPastStartPage);
    EXPECT_FALSE(game.StepShown());
}

struct StartCase {
    const char* saved;  // the record before the start, or null for none
    int level;
    const char* firstSlot;
    const char* after;  // the record once the start page has gone
    std::optional<GuidanceType> shown;
};

class StartDecision : public testing::TestWithParam<StartCase> {};

TEST_P(StartDecision, StartsResumesOrCountsTheTutorialAsDone) {
    const StartCase& c = GetParam();
    TutorialGame game;
    game.Seed({{1, c.firstSlot}, {2, "1/False"}}, c.level);
    if (c.saved != nullptr) game.store().SetString("GuidanceType", c.saved);
    game.Boot();
    game.Wait(kPastStartPage);
    EXPECT_EQ(game.TutorialRecord(), c.after);
    EXPECT_EQ(game.StepShown(), c.shown.has_value());
    if (c.shown) {
        EXPECT_EQ(game.Overlay().shownStep, *c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, StartDecision,
    testing::Values(StartCase{nullptr, 1, "1/False", "GuidanceOne/1", GuidanceType::GuidanceOne},
                    // An older game, or no airplane to drag: the tutorial counts as done.
                    StartCase{nullptr, 2, "1/False", "GuidanceThree/0", std::nullopt},
                    StartCase{nullptr, 1, "null/False", "GuidanceThree/0", std::nullopt},
                    // A flying airplane stays in its slot: step one starts.
                    StartCase{nullptr, 1, "1/True", "GuidanceOne/1", GuidanceType::GuidanceOne},
                    // A step under way comes back; a done one (also between steps) starts nothing.
                    StartCase{"GuidanceOne/1", 1, "1/False", "GuidanceOne/1", GuidanceType::GuidanceOne},
                    StartCase{"GuidanceFour/1", 2, "1/True", "GuidanceFour/1", GuidanceType::GuidanceFour},
                    StartCase{"GuidanceThree/1", 1, "1/False", "GuidanceThree/1", GuidanceType::GuidanceThree},
                    StartCase{"GuidanceOne/0", 1, "1/False", "GuidanceOne/0", std::nullopt},
                    StartCase{"GuidanceTwo/0", 1, "1/True", "GuidanceTwo/0", std::nullopt},
                    // A record of the wrong form is left alone and starts nothing.
                    StartCase{"Guidance", 1, "1/False", "Guidance", std::nullopt},
                    StartCase{"GuidanceFive/1", 1, "1/False", "GuidanceFive/1", std::nullopt}));

// A first run whose airplane flies already (no record, level 1): step one is shown on the first slot,
// a tap on the lifted slot recalls the airplane, and the drag to the runway completes the step.
TEST(Tutorial, StepOneStartsWithTheFirstAirplaneInFlightAndTheRecallLetsItBeDone) {
    TutorialGame game;
    game.Seed({{1, "1/True"}}, 1);
    game.Boot();
    game.Wait(kPastStartPage);
    ASSERT_TRUE(game.StepShown());
    EXPECT_EQ(game.TutorialRecord(), "GuidanceOne/1");
    EXPECT_EQ(game.Lifted(game.Slot(1)), 30000);
    EXPECT_EQ(game.Under(game.Slot(1)), &game.Slot(1)) << "the lifted slot takes the tap above the dim";
    game.Tap(game.Slot(1));
    game.Wait(1.0);
    ASSERT_FALSE(game.Grid(1).inFlight) << "the tap recalls the airplane";
    EXPECT_TRUE(game.StepShown());
    game.DragTo(1, game.Runway());
    EXPECT_TRUE(game.Grid(1).inFlight);
    EXPECT_EQ(game.TutorialRecord(), "GuidanceTwo/1");
}

TEST(Tutorial, StepTwoAfterARestartTradesThePlainAirplaneForANewBox) {
    TutorialGame game;
    // The box was opened by the restart: its airplane stands in the slot without it.
    game.Seed({{1, "1/True"}, {2, "1/False"}}, 1);
    game.store().SetString("GuidanceType", "GuidanceTwo/1");
    // Random play's rules hold throughout, from when the slots are restored (0.1 s, as the monkey
    // waits): the airplane that goes for a while is in the save all along.
    invariants::FrameChecker checker;
    std::vector<std::string> broken;
    int frames = 0;
    game.afterFrame = [&] {
        if (++frames > 15 && broken.empty()) broken = checker.Check(game.host());
    };
    game.Boot();
    ASSERT_TRUE(game.UntilStepShown());
    game.Wait(0.05);
    // The airplane went and the step stepped aside for the new box.
    EXPECT_FALSE(game.StepShown());
    EXPECT_EQ(game.LevelIn(2), 0);
    EXPECT_EQ(game.BoxOn(2), nullptr);
    game.Wait(0.8);
    ASSERT_NE(game.BoxOn(2), nullptr);
    EXPECT_EQ(game.BoxedLevel(2), 1);
    EXPECT_EQ(game.Record(2), "1/False");  // the box's airplane is saved at once, as ever
    EXPECT_FALSE(game.StepShown());
    game.Wait(1.0);
    ASSERT_TRUE(game.StepShown());
    EXPECT_EQ(game.TutorialRecord(), "GuidanceTwo/1");
    EXPECT_EQ(game.Lifted(game.BoxOn(2)->object()), 30000);
    game.Tap(game.BoxOn(2)->object());
    game.Wait(0.7);
    EXPECT_EQ(game.TutorialRecord(), "GuidanceFour/1");
    EXPECT_EQ(game.LevelIn(2), 1);
    EXPECT_TRUE(broken.empty()) << (broken.empty() ? "" : broken.front());
}

TEST(Tutorial, StepFourAfterARestartWithNothingToMergeCountsAsDone) {
    TutorialGame game;
    game.Seed({{1, "1/True"}, {2, "2/False"}, {3, "1/False"}}, 1);
    game.store().SetString("GuidanceType", "GuidanceThree/1");
    game.Boot();
    game.Wait(kPastStartPage);
    EXPECT_FALSE(game.StepShown());
    EXPECT_EQ(game.TutorialRecord(), "GuidanceThree/0");
    EXPECT_TRUE(game.GuidanceLog().empty());
    // And the game goes on as usual: the gift-box timer runs.
    game.Wait(1);
    EXPECT_GT(game.gm().sinceGiftBox, 0.5f);
}

struct PairCase {
    std::vector<std::string> records;  // slots 1, 2, ... in order
    std::optional<std::pair<int, int>> pair;
};

class MergePair : public testing::TestWithParam<PairCase> {};

TEST_P(MergePair, IsTheHighestLevelHeldTwiceFirstAndLastAndNeverAFlyingAirplane) {
    const PairCase& c = GetParam();
    TutorialGame game;
    game.store().SetString("GuidanceType", "GuidanceThree/0");
    game.Seed({}, 5);  // six open slots
    for (std::size_t i = 0; i < c.records.size(); ++i) game.store().SetString(game.Key(int(i) + 1), c.records[i]);
    game.BootAndSettle();
    std::vector<sky::Ref<HangarSlot>> scratch;
    const auto pair = TutorialSteps::MergePair(game.scene(), scratch);
    ASSERT_EQ(pair.has_value(), c.pair.has_value());
    if (!pair) return;
    EXPECT_EQ(pair->first.get(), &game.Grid(c.pair->first));
    EXPECT_EQ(pair->second.get(), &game.Grid(c.pair->second));
}

INSTANTIATE_TEST_SUITE_P(Tutorial, MergePair,
                         testing::Values(PairCase{{"3/False", "5/False", "3/False", "5/False", "5/False"}, std::pair{2, 5}},
                                         PairCase{{"4/False", "2/False", "2/False"}, std::pair{2, 3}},
                                         PairCase{{"1/False", "2/False", "3/False"}, std::nullopt},
                                         PairCase{{"2/True", "1/False", "2/False"}, std::nullopt},
                                         PairCase{{"2/False", "3/True", "2/False", "3/False"}, std::pair{1, 3}},
                                         PairCase{{"null/False", "6/False", "null/False", "6/False"}, std::pair{2, 4}}));

TEST(Tutorial, ABoxedAirplaneIsNeverInAPair) {
    TutorialGame game;
    game.store().SetString("GuidanceType", "GuidanceThree/0");
    game.Seed({{1, "2/False"}}, 5);
    game.BootAndSettle();
    game.Levels().DropAirplaneBox(2, 1.0f);
    ASSERT_NE(game.BoxOn(2), nullptr);
    std::vector<sky::Ref<HangarSlot>> scratch;
    EXPECT_FALSE(TutorialSteps::MergePair(game.scene(), scratch).has_value());
}

TEST(IdleHint, PointsFromTheFirstOfThePairToTheSecondUntilTheNextTouch) {
    TutorialGame game;
    game.store().SetString("GuidanceType", "GuidanceThree/0");
    game.Seed({{1, "3/False"}, {2, "5/False"}, {3, "3/False"}, {4, "5/False"}, {5, "5/False"}}, 5);
    game.BootAndSettle();
    sky::Object& shown = *game.gm().idleHint;
    game.Tap(game.Find("Canvas/BG"));  // the wait starts over
    game.Wait(19.5);
    EXPECT_FALSE(shown.activeSelf());
    for (int i = 0; i < 60 && !shown.activeSelf(); ++i) game.Frames(1);
    ASSERT_TRUE(shown.activeSelf());
    auto& hint = *shown.FindChild("GameGuidanceHint")->GetComponent<IdleHint>();
    ASSERT_TRUE(hint.pairSlots.has_value());
    EXPECT_EQ(hint.pairSlots->first.get(), &game.Grid(2));
    EXPECT_EQ(hint.pairSlots->second.get(), &game.Grid(5));
    EXPECT_EQ(hint.ringImage->object().WorldPosition(), game.Slot(2).WorldPosition());
    game.Wait(1.2);  // the finger has slid over to the second and fades there
    EXPECT_LT(sky::Distance(hint.fingerImage->object().WorldPosition(), game.Slot(5).WorldPosition() + guidance::kFingertip), 1.0f);
    EXPECT_LT(hint.fingerImage->color.a, 1.0f);
    // A touch anywhere hides it; the pair is forgotten.
    game.Tap(game.Find("Canvas/BG"));
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_FALSE(hint.pairSlots.has_value());
}

TEST(IdleHint, WithNothingToMergeHidesAtOnce) {
    TutorialGame game;
    game.store().SetString("GuidanceType", "GuidanceThree/0");
    game.Seed({{1, "1/False"}, {2, "2/False"}}, 5);
    game.BootAndSettle();
    game.Wait(20.5);
    EXPECT_FALSE(game.gm().idleHint->activeSelf());
    EXPECT_LT(game.gm().idleSeconds, 2.0f);  // it was shown (and the wait started over)
}

}  // namespace
