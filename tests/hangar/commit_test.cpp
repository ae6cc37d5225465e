// Every frame's commit is a whole game: watched after every frame, the save holds exactly the
// airplanes the hangar holds and the balance the game shows, through merges and recycles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hangar/HangarSlots.h"
#include "hangar/HangarFixture.h"
#include "scene/GameInvariants.h"

using testhangar::HangarGame;

namespace {

// Collects every broken rule of every frame from the moment it is attached.
struct Watch {
    explicit Watch(HangarGame& game) : game_(game) {
        game.afterFrame = [this] {
            ++frames;
            for (const std::string& b : checker_.Check(game_.host())) broken.push_back("frame " + std::to_string(frames) + ": " + b);
        };
    }
    std::vector<std::string> broken;
    int frames = 0;

private:
    HangarGame& game_;
    invariants::FrameChecker checker_;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(FrameCommit, AMergeSavesTheNewAirplaneAndTheEmptiedSlotInOneFrame) {
    HangarGame game;
    game.Seed({{1, "45/False"}, {2, "45/False"}}, 30, 45);
    game.BootAndSettle();
    Watch watch(game);
    game.DragTo(1, 2);
    game.Wait(1);
    EXPECT_EQ(game.Record(1), "null/False");
    EXPECT_EQ(game.Record(2), "46/False");
    EXPECT_TRUE(watch.broken.empty()) << Joined(watch.broken);
}

TEST(FrameCommit, ARecycleSavesThePaymentAndTheEmptiedSlotInOneFrame) {
    HangarGame game;
    game.Seed({{1, "18/False"}, {2, "3/False"}}, 5, 18);
    game.BootAndSettle();
    Watch watch(game);
    const std::string before = game.wallet().Balance().digits();
    game.DragTo(1, *game.scene().Service<HangarSlots>()->recycleBin);
    game.Wait(1);
    EXPECT_NE(game.wallet().Balance().digits(), before);
    EXPECT_EQ(game.Record(1), "null/False");
    EXPECT_TRUE(watch.broken.empty()) << Joined(watch.broken);
}

TEST(FrameCommit, TheWatchSeesASaveThatDoublesAnAirplane) {
    HangarGame game;
    game.Seed({{1, "5/False"}}, 5, 5);
    game.BootAndSettle();
    invariants::FrameChecker checker;
    EXPECT_TRUE(checker.Check(game.host()).empty());
    game.store().SetString(HangarGame::Key(3), "5/False");  // a record no airplane stands behind
    const auto broken = checker.Check(game.host());
    ASSERT_EQ(broken.size(), 1u) << Joined(broken);
    EXPECT_EQ(broken[0], "the save holds 2 x level 5 but the hangar holds 1 x level 5");
}

TEST(FrameCommit, ASlotGivenAnAirplaneAsItOpensDoesNotRestoreASecondOneFromItsRecord) {
    HangarGame game;
    game.Seed({{1, "3/False"}}, 2, 3);  // four open slots
    game.BootAndSettle();
    Watch watch(game);
    testgame::SetLevel(game.player(), 3);  // five open slots
    game.scene().Service<HangarSlots>()->SortSlots();
    ASSERT_TRUE(game.Slot(5).activeSelf());
    ASSERT_NE(game.Grid(5).AddAirplane(2, false), nullptr);  // as the quick buy does, at once
    game.Grid(5).FindAirplane();
    game.Wait(0.5);
    EXPECT_EQ(invariants::LiveAirplanes(game.host()), (invariants::Levels{{2, 1}, {3, 1}}));
    EXPECT_TRUE(watch.broken.empty()) << Joined(watch.broken);
}
