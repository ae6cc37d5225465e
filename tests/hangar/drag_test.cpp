// Drag and merge through the booted game, with a finger: the decision tree at the drop, the
// same-level highlights, recycling, swapping, moving, the merge routine and its timing, and a drag
// from a slot whose airplane is leaving for a merge.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "hangar/NewAirplaneShowcase.h"
#include "hangar/HangarSlots.h"
#include "hangar/MaxLevelProgressBar.h"
#include "hangar/HangarFixture.h"
#include "platform/input/Raycast.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Events.h"
#include "progression/PlayerLevel.h"

using testhangar::HangarGame;

namespace {

using Entry = std::pair<std::string, sky::EventParams>;

// The analytics side of the action log since `cursor` (the attribution side mirrors it).
std::vector<Entry> ActionsSince(HangarGame& game, std::size_t cursor) {
    std::vector<Entry> out;
    for (const auto& e : game.services().events->Since(cursor))
        if (e.to == sky::EventSink::Analytics) out.emplace_back(e.name, e.params.value_or(sky::EventParams{}));
    return out;
}

Entry Drag(std::string key, std::string value) { return {"android5_Drag", {{std::move(key), std::move(value)}}}; }

bool MergeHintShown(HangarGame& game, int slot) { return game.Slot(slot).FindChild("alikebox")->activeSelf(); }

// Level 7: seven open slots. 1 and 2 hold level 3, 3 level 5, 4 a flying 3, 5 and 6 level 46, 7 is empty.
void SeedHangar(HangarGame& game, int maxAirplaneLevel = 46) {
    game.Seed({{1, "3/False"}, {2, "3/False"}, {3, "5/False"}, {4, "3/True"}, {5, "46/False"}, {6, "46/False"}, {7, "null/False"}},
              7, maxAirplaneLevel);
    game.BootAndSettle();
}

}  // namespace

TEST(AirplaneDrag, RefusedDropsSnapBackAndSaveNothing) {
    struct Case {
        const char* what;
        int from;
        int to;  // 0: over nothing, -1: between two slots (the hangar itself)
        bool boxed;
        std::vector<Entry> logged;
    };
    const Case cases[] = {
        {"over nothing", 1, 0, false, {Drag("airplane3", "-> null")}},
        {"another control", 1, -1, false, {}},
        {"its own slot", 1, 1, false, {}},
        {"a flying airplane", 1, 4, false, {}},
        {"a boxed slot", 1, 2, true, {}},
        {"level 46 on level 46", 5, 6, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HangarGame game;
        SeedHangar(game);
        if (c.boxed) game.Grid(c.to).hasBox = true;
        const auto before = game.store().Values();
        const std::string money = game.wallet().Balance().digits();
        const std::size_t cursor = game.services().events->Cursor();
        const sky::Vec2 from = game.Slot(c.from).WorldPosition();
        sky::Vec2 to = testhangar::kNowhere;
        if (c.to > 0) to = game.Slot(c.to).WorldPosition();
        if (c.to < 0) to = (game.Slot(1).WorldPosition() + game.Slot(2).WorldPosition()) * 0.5f;
        game.DragBetween(from, to);
        game.Wait(1);
        EXPECT_EQ(ActionsSince(game, cursor), c.logged);
        EXPECT_EQ(game.store().Values(), before);
        EXPECT_EQ(game.wallet().Balance().digits(), money);
        EXPECT_EQ(game.Grid(c.from).heldAirplane->anchoredPosition, (sky::Vec2{0, 0}));
        EXPECT_FALSE(game.Grid(c.from).dragging);
        EXPECT_FALSE(game.gm().dragging);
        EXPECT_FALSE(game.Drag().merging());
    }
}

TEST(AirplaneDrag, TheAirplaneFollowsTheFingerAndSameLevelSlotsPulseMeanwhile) {
    HangarGame game;
    SeedHangar(game);
    game.scene().Service<PlayerLevel>()->DropAirplaneBox(3, 1.0f);  // a boxed level 3 in slot 7, the first free one
    game.Wait(1);
    ASSERT_TRUE(game.Grid(7).hasBox);
    auto& input = game.host().input();
    const sky::Vec2 start = game.Slot(1).WorldPosition();
    input.PointerDown(start);
    game.Frames(1);
    input.PointerMove(start + sky::Vec2{30, 40});
    game.Frames(1);
    EXPECT_TRUE(game.gm().dragging);
    EXPECT_TRUE(game.Grid(1).dragging);
    EXPECT_EQ(game.Grid(1).heldAirplane->anchoredPosition, (sky::Vec2{30, 40}));
    EXPECT_TRUE(game.Grid(1).shadow->activeSelf());  // the shadow stays in the slot
    EXPECT_TRUE(MergeHintShown(game, 2));
    EXPECT_TRUE(MergeHintShown(game, 7));   // boxed airplanes count too (the box still refuses a drop)
    EXPECT_FALSE(MergeHintShown(game, 1));  // not its own
    EXPECT_FALSE(MergeHintShown(game, 3));  // another level
    EXPECT_FALSE(MergeHintShown(game, 4));  // the same level, but flying
    game.Wait(0.5);
    EXPECT_FLOAT_EQ(game.scene().Service<HangarSlots>()->recycleBin->localScale.x, 1.2f);  // the bin grows
    EXPECT_NEAR(game.Slot(2).FindChild("alikebox")->localScale.x, 1.1f, 0.02f);  // and the match pulses
    game.Wait(0.5);
    EXPECT_NEAR(game.Slot(2).FindChild("alikebox")->localScale.x, 1.0f, 0.02f);
    input.PointerUp(start + sky::Vec2{30, 40});
    game.Frames(1);
    EXPECT_FALSE(MergeHintShown(game, 2));
    EXPECT_FALSE(game.gm().dragging);
    game.Wait(0.3);
    EXPECT_FLOAT_EQ(game.scene().Service<HangarSlots>()->recycleBin->localScale.x, 1.0f);
}

TEST(AirplaneDrag, OtherButtonsAndFlyingAirplanesMoveNothing) {
    HangarGame game;
    SeedHangar(game);
    const auto before = game.store().Values();
    auto& input = game.host().input();
    const sky::Vec2 from = game.Slot(1).WorldPosition();
    input.PointerDown(from, sky::kSecondaryPointer);
    game.Frames(1);
    input.PointerMove(game.Slot(7).WorldPosition(), sky::kSecondaryPointer);
    game.Frames(1);
    EXPECT_TRUE(game.gm().dragging);  // any drag holds the gift-box timer
    EXPECT_EQ(game.Grid(1).heldAirplane->anchoredPosition, (sky::Vec2{0, 0}));
    input.PointerUp(game.Slot(7).WorldPosition(), sky::kSecondaryPointer);
    game.Frames(1);
    EXPECT_FALSE(game.gm().dragging);

    game.DragTo(4, 7);  // the flying one
    game.Wait(0.5);
    EXPECT_EQ(game.store().Values(), before);
    EXPECT_EQ(game.LevelIn(7), 0);
}

TEST(AirplaneDrag, ADropOnAnEmptySlotMovesTheAirplaneThere) {
    HangarGame game;
    SeedHangar(game);
    const std::size_t cursor = game.services().events->Cursor();
    game.DragTo(3, 7);
    EXPECT_EQ(game.Record(3), "null/False");
    EXPECT_EQ(game.Record(7), "5/False");
    EXPECT_EQ(game.LevelIn(3), 0);
    EXPECT_EQ(game.LevelIn(7), 5);
    EXPECT_EQ(game.Grid(7).heldAirplane->anchoredPosition, (sky::Vec2{0, 0}));
    EXPECT_EQ(ActionsSince(game, cursor), std::vector<Entry>{Drag("airplane5", "-> null grid")});
}

TEST(AirplaneDrag, AirplanesOfTwoLevelsSwapAndShowThroughFor0_15s) {
    HangarGame game;
    SeedHangar(game);
    const std::size_t cursor = game.services().events->Cursor();
    game.DragTo(1, 3);
    EXPECT_EQ(game.Record(1), "5/False");
    EXPECT_EQ(game.Record(3), "3/False");
    EXPECT_EQ(ActionsSince(game, cursor), std::vector<Entry>{Drag("airplane5", "-> transposition ->3")});
    auto alpha = [&](int slot) { return game.Grid(slot).heldAirplane->GetComponent<sky::Image>()->color.a; };
    EXPECT_FLOAT_EQ(alpha(1), 155 / 255.0f);
    EXPECT_FLOAT_EQ(alpha(3), 155 / 255.0f);
    game.Wait(0.2);
    EXPECT_FLOAT_EQ(alpha(1), 1);
    EXPECT_FLOAT_EQ(alpha(3), 1);
    game.Wait(0.1);
    EXPECT_FLOAT_EQ(game.Grid(1).heldAirplane->localScale.x, 1.2f);  // the pulse over, parked again
}

TEST(AirplaneDrag, RecyclingALevel18AirplanePaysItsIncomeIntoBothTotals) {
    HangarGame game;
    game.Seed({{2, "18/False"}}, 3);
    game.BootAndSettle();
    game.wallet().EarnMoney(Money::Of(9000) - game.wallet().LifetimeMoney());  // 9000 earned in total
    testgame::SetBalance(game.wallet(), Money::Of(500));
    const std::size_t cursor = game.services().events->Cursor();
    game.DragTo(2, *game.scene().Service<HangarSlots>()->recycleBin);
    EXPECT_EQ(game.wallet().Balance().digits(), "1351500");
    EXPECT_EQ(game.wallet().LifetimeMoney().digits(), "1360000");
    EXPECT_EQ(game.store().GetString("curmoney"), "1351500");
    EXPECT_EQ(game.store().GetString("curmoneyAll"), "1360000");
    EXPECT_EQ(ActionsSince(game, cursor), std::vector<Entry>{Drag("airplane18", "-> DestoryAirplane")});
    EXPECT_EQ(game.Record(2), "null/False");  // saved with the payment, in the same frame
    game.Wait(0.15);
    EXPECT_EQ(game.Record(2), "null/False");
    EXPECT_EQ(game.LevelIn(2), 0);
    EXPECT_EQ(game.scene().Service<MaxLevelProgressBar>()->slider->value(), 0);
}

TEST(AirplaneDrag, TwoLevel3AirplanesMergeIntoANewHighestLevel4) {
    HangarGame game;
    // Player level 5 (12 points to go): the merge's points complete no level.
    game.Seed({{1, "3/False"}, {2, "3/False"}, {3, "1/False"}}, 5, 3);
    game.BootAndSettle();
    GameManager& gm = game.gm();
    testgame::SetPoints(testgame::PlayerOf(gm), 5);
    const std::size_t cursor = game.services().events->Cursor();
    game.DragTo(1, 2);
    // The swing: both airplanes now sit in the target slot; nothing is booked yet.
    EXPECT_TRUE(game.Drag().merging());
    EXPECT_EQ(game.Record(1), "3/False");
    EXPECT_EQ(game.Record(2), "3/False");
    game.Wait(0.45);
    EXPECT_EQ(game.Record(2), "3/False");
    EXPECT_EQ(testgame::PlayerOf(gm).BestAirplane(), 3);
    game.Wait(0.1);
    EXPECT_EQ(game.Record(2), "4/False");
    EXPECT_EQ(game.LevelIn(2), 4);
    EXPECT_EQ(testgame::PlayerOf(gm).BestAirplane(), 4);
    EXPECT_EQ(game.store().GetInt("maxAirplaneLevel"), 4);
    EXPECT_EQ(testgame::PlayerOf(gm).Points(), 8);  // + (4 - 1)
    EXPECT_EQ(game.Record(1), "null/False");
    EXPECT_FALSE(game.Drag().merging());
    EXPECT_EQ(ActionsSince(game, cursor), (std::vector<Entry>{Drag("airplane3", "-> synthesis"),
                                                              {"android5_MaxAirplane", {{"MaxAirplane :3", "lv :5"}}}}));
    // The showcase is queued and shown 0.02 s after the merge.
    sky::Object& showcase = gm.scene().Require<NewAirplaneShowcase>("the showcase").object();
    ASSERT_EQ(gm.openPanels.Count(), 1u);
    EXPECT_EQ(gm.openPanels[0], &showcase);
    EXPECT_TRUE(showcase.activeSelf());
    EXPECT_TRUE(gm.celebrationQueue.Contains(showcase));
    EXPECT_EQ(showcase.Find("MaxairplanePanel/MaxairplaneSpeed")->GetComponent<sky::Text>()->text, "40/s");
    EXPECT_EQ(showcase.Find("MaxairplanePanel/MaxairplaneNext")->GetComponent<sky::Image>()->sprite, "qietu/Airplanes/5-3");
    // Only one airplane is left in the target slot.
    int airplanes = 0;
    for (sky::Object* child : game.Slot(2).children()) airplanes += child->CompareTag("Airplane") ? 1 : 0;
    EXPECT_EQ(airplanes, 1);

    game.Tap(*showcase.Find("MaxairplanePanel/MaxairplaneOnclick"));
    EXPECT_FALSE(showcase.activeSelf());
    EXPECT_TRUE(gm.openPanels.empty());
    EXPECT_FALSE(gm.celebrationQueue.Contains(showcase));
}

TEST(AirplaneDrag, AMergeBelowTheHighestLevelQueuesNoShowcase) {
    HangarGame game;
    game.Seed({{1, "2/False"}, {2, "2/False"}}, 5, 5);  // 2 points of the level's 12
    game.BootAndSettle();
    const std::size_t cursor = game.services().events->Cursor();
    game.DragTo(1, 2);
    game.Wait(0.6);
    EXPECT_EQ(game.Record(2), "3/False");
    EXPECT_TRUE(game.gm().openPanels.empty());
    EXPECT_EQ(ActionsSince(game, cursor), std::vector<Entry>{Drag("airplane2", "-> synthesis")});
    EXPECT_EQ(game.player().BestAirplane(), 5);
}

TEST(AirplaneDrag, ASecondMergeWithinTheFirstOnesHalfSecondSnapsBack) {
    HangarGame game;
    // Below the highest level: no showcase comes up to cover the hangar afterwards.
    game.Seed({{1, "3/False"}, {2, "3/False"}, {3, "2/False"}, {4, "2/False"}}, 3, 10);
    game.BootAndSettle();
    const std::size_t cursor = game.services().events->Cursor();
    game.DragTo(1, 2);  // 15 frames; the merge waits 0.5 s
    game.DragTo(3, 4);
    EXPECT_EQ(game.Record(3), "2/False");
    EXPECT_EQ(game.Record(4), "2/False");
    EXPECT_EQ(game.Grid(3).heldAirplane->anchoredPosition, (sky::Vec2{0, 0}));
    game.Wait(0.6);
    EXPECT_EQ(game.Record(2), "4/False");
    EXPECT_EQ(game.Record(3), "2/False");
    EXPECT_EQ(game.Record(4), "2/False");
    EXPECT_EQ(ActionsSince(game, cursor), std::vector<Entry>{Drag("airplane3", "-> synthesis")});
    // Once it is over, merging works again.
    game.DragTo(3, 4);
    game.Wait(0.6);
    EXPECT_EQ(game.Record(4), "3/False");
}

TEST(AirplaneDrag, ADragFromTheSourceSlotDuringAMergeChangesNothing) {
    HangarGame game;
    game.Seed({{1, "3/False"}, {2, "3/False"}, {3, "null/False"}}, 2, 3);
    game.BootAndSettle();
    game.DragTo(1, 2);
    // The departing airplane sits in slot 2 now; slot 1 reads as empty though it still saves its
    // old record until the merge completes.
    EXPECT_EQ(game.LevelIn(1), 0);
    EXPECT_EQ(game.Record(1), "3/False");
    const std::size_t cursor = game.services().events->Cursor();
    game.DragTo(1, 3);
    EXPECT_EQ(game.Record(3), "null/False");
    EXPECT_EQ(ActionsSince(game, cursor), std::vector<Entry>{});
    game.Wait(0.6);
    EXPECT_EQ(game.Record(1), "null/False");
    EXPECT_EQ(game.Record(2), "4/False");
    EXPECT_EQ(game.Record(3), "null/False");
    EXPECT_EQ(game.LevelIn(3), 0);
}

TEST(AirplaneDrag, NeitherMergingAirplaneCanBeTakenOrSwappedAwayMeanwhile) {
    HangarGame game;
    game.Seed({{1, "3/False"}, {2, "3/False"}, {3, "5/False"}}, 2, 3);
    game.BootAndSettle();
    game.DragTo(1, 2);
    game.DragTo(2, 1);  // the target's own airplane, off to the emptied slot
    game.DragTo(3, 2);  // a swap with the airplanes being merged
    // The merge ends in the last drag's frame: the save holds both level-3 airplanes, or the new
    // level 4 and the emptied slot, never a mix.
    const std::string saved = game.Record(1) + " " + game.Record(2);
    EXPECT_TRUE(saved == "3/False 3/False" || saved == "null/False 4/False") << saved;
    EXPECT_EQ(game.Record(3), "5/False");
    game.Wait(0.6);
    EXPECT_EQ(game.Record(1), "null/False");
    EXPECT_EQ(game.Record(2), "4/False");
    EXPECT_EQ(game.Record(3), "5/False");
    EXPECT_EQ(game.LevelIn(3), 5);
}

// Dropping another level onto the target of a running merge would swap the departing pair away and
// destroy them in the wrong slot: the drop is refused, and a game killed right after it keeps every
// airplane once, exactly where it was.
TEST(AirplaneDrag, ADropOnTheTargetOfARunningMergeIsRefusedAndAKillThenLosesNothing) {
    HangarGame game;
    game.Seed({{1, "3/False"}, {2, "3/False"}, {3, "5/False"}}, 2, 3);
    game.BootAndSettle();
    game.DragTo(1, 2);
    const std::size_t cursor = game.services().events->Cursor();
    game.DragTo(3, 2);
    EXPECT_EQ(ActionsSince(game, cursor), std::vector<Entry>{});  // no swap is logged
    EXPECT_EQ(game.LevelIn(3), 5);
    EXPECT_EQ(game.Grid(3).heldAirplane->anchoredPosition, (sky::Vec2{0, 0}));
    game.Restart();  // killed in the merge's half second, just after the refused drop
    game.Wait(1.2);
    for (auto [slot, level] : {std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 5}}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(game.LevelIn(slot), level);
        int airplanes = 0;
        for (sky::Object* child : game.Slot(slot).children()) airplanes += child->CompareTag("Airplane") ? 1 : 0;
        EXPECT_EQ(airplanes, 1);
        EXPECT_EQ(game.Record(slot), std::to_string(level) + "/False");
    }
}

TEST(AirplaneDrag, TheEmptiedSourceSlotTakesNoAirplaneUntilTheMergeEnds) {
    // Its record still stands for the departing airplane: an airplane dropped in meanwhile would
    // overwrite it, and a game killed then would lose one.
    HangarGame game;
    game.Seed({{1, "3/False"}, {2, "3/False"}, {3, "5/False"}}, 10, 5);  // no panel to close after it
    game.BootAndSettle();
    game.DragTo(1, 2);
    game.DragTo(3, 1);
    EXPECT_EQ(game.Record(1), "3/False");
    EXPECT_EQ(game.Record(3), "5/False");
    EXPECT_EQ(game.LevelIn(3), 5);  // back in its slot
    game.Wait(0.6);
    EXPECT_EQ(game.Record(1), "null/False");
    EXPECT_EQ(game.Record(2), "4/False");
    game.DragTo(3, 1);  // free again once the merge is over
    EXPECT_EQ(game.Record(1), "5/False");
    EXPECT_EQ(game.Record(3), "null/False");
}

TEST(AirplaneDrag, ASaveOfEverySlotDuringAMergeLosesNoAirplane) {
    HangarGame game;
    game.Seed({{1, "3/False"}, {2, "3/False"}}, 2, 3);
    game.BootAndSettle();
    game.DragTo(1, 2);
    // A gift box looking for a free slot re-reads and saves every slot, mid-merge.
    for (int slot = 1; slot <= 3; ++slot) game.Grid(slot).FindAirplane();
    EXPECT_EQ(game.Record(1), "3/False");
    EXPECT_EQ(game.Record(2), "3/False");
    game.Restart();  // killed before the merge completes: both airplanes are still there
    game.Wait(1.2);
    EXPECT_EQ(game.LevelIn(1), 3);
    EXPECT_EQ(game.LevelIn(2), 3);
}

TEST(AirplaneDrag, EveryFrameOfAMergeSavesEitherBothAirplanesOrTheMergedOne) {
    HangarGame game;
    game.Seed({{1, "3/False"}, {2, "3/False"}}, 2, 3);
    game.BootAndSettle();
    game.DragTo(1, 2);
    bool merged = false;
    for (int frame = 0; frame < 60; ++frame) {
        game.Frames(1);  // each frame ends with its commit: a kill now keeps what these records say
        const std::string one = game.Record(1), two = game.Record(2);
        if (one == "null/False" && two == "4/False") {
            merged = true;
        } else {
            ASSERT_FALSE(merged) << "frame " << frame << ": " << one << ", " << two;
            ASSERT_TRUE(one == "3/False" && two == "3/False") << "frame " << frame << ": " << one << ", " << two;
        }
    }
    EXPECT_TRUE(merged);
}

// Every flight starts at the runway's centre, where the next airplane is dropped; flyers catch the
// pointer (for their tap). A drop whose point lies on the runway is a drop on the runway all the same,
// whatever flies over it at that moment: the launch, or with no room the refusal and its log entry.
TEST(AirplaneDrag, ADropOnTheRunwayUnderAPassingFlyerIsADropOnTheRunway) {
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room ? "room on the runway" : "the runway full");
        HangarGame game;
        // Level 5: six open slots and four may fly; at level 1 three slots and one.
        if (room)
            game.Seed({{1, "1/True"}, {2, "2/False"}}, 5, 2);
        else
            game.Seed({{1, "1/True"}, {2, "2/False"}}, 1, 2);
        game.BootAndSettle();
        sky::Object& runway = game.Find("Canvas/BG/Trackorigin");
        const sky::Vec2 centre = runway.WorldPosition();
        const auto flyerOver = [&] {
            const sky::Object* hit = sky::Raycast(game.scene(), centre);
            for (; hit != nullptr; hit = hit->parent())
                if (hit->CompareTag("Airplane")) return true;
            return false;
        };
        // Take the airplane of slot 2 over the runway's centre and hold it there until the flyer
        // comes round over the point.
        auto& input = game.host().input();
        const sky::Vec2 from = game.Slot(2).WorldPosition();
        input.PointerDown(from, sky::kPrimaryPointer);
        game.Frames(1);
        for (int i = 1; i <= 12; ++i) {
            input.PointerMove(sky::Vec2::Lerp(from, centre, static_cast<float>(i) / 12.0f), sky::kPrimaryPointer);
            game.Frames(1);
        }
        int waited = 0;
        while (!flyerOver() && waited < 60 * 60) {
            game.Frames(1);
            ++waited;
        }
        ASSERT_TRUE(flyerOver()) << "no flyer came over the runway's centre within a minute";
        const std::size_t cursor = game.services().events->Since(0).size();
        input.PointerUp(centre, sky::kPrimaryPointer);
        game.Frames(1);
        EXPECT_EQ(game.Record(2), room ? "2/True" : "2/False");
        EXPECT_EQ(ActionsSince(game, cursor), (std::vector<Entry>{Drag("airplane2", room ? "-> move" : "-> Trackorigin_max")}));
        EXPECT_EQ(game.Drag().dragEndSlot.get(), &runway);
    }
}
