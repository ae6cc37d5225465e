// The max-level progress bar: the worth of the shown hangar against two airplanes of the highest
// level, its text and glow, its pictures, and its reset by a merge at the top.
#include <gtest/gtest.h>

#include "hangar/MaxLevelProgressBar.h"
#include "hangar/HangarFixture.h"
#include "platform/scene/Widgets.h"

using testhangar::HangarGame;

namespace {

// A copied snapshot of the bar. It doesn't follow the game, so a test has to call Read again after
// running more frames.
struct Bar {
    float value, max;
    std::string text, highest, next;
    bool glow;
};

Bar Read(HangarGame& game) {
    const MaxLevelProgressBar& bar = *game.scene().Service<MaxLevelProgressBar>();
    return {bar.slider->value(), bar.slider->maxValue, bar.text->text, bar.highestPicture->sprite, bar.nextSilhouette->sprite,
            bar.fullGlow->activeSelf()};
}

}  // namespace

TEST(MaxLevelProgressBar, WeighsTheShownHangarAgainstTwoOfTheHighestLevel) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, std::string>> slots;
        int level, max;
        float value, bar;
        const char* text;
        bool glow;
    };
    // An airplane of level n weighs 2^(n-1) and the bar's maximum is twice the highest level's
    // weight, 2^max. In the first case 4 + 1 + 1 = 6 of 2 x 4 = 8. In "more than full" 8 + 4 = 12
    // is cut to 8, and in the hidden case slot 9 isn't open at player level 1, so only 1 + 1
    // counts.
    const Case cases[] = {
        {"6 of 8", {{1, "3/False"}, {2, "1/False"}, {3, "1/False"}}, 3, 3, 6, 8, "75.0%", false},
        {"full", {{1, "3/False"}, {2, "3/False"}}, 3, 3, 8, 8, "100.0%", true},
        {"flying ones count", {{1, "3/True"}, {2, "3/False"}}, 3, 3, 8, 8, "100.0%", true},
        {"more than full", {{1, "4/False"}, {2, "3/False"}}, 3, 3, 8, 8, "100.0%", true},
        {"hidden slots do not count", {{1, "1/False"}, {2, "1/False"}, {9, "3/False"}}, 1, 3, 2, 8, "25.0%", false},
        {"three eighths", {{1, "2/False"}, {2, "1/False"}}, 2, 3, 3, 8, "37.5%", false},
        {"nine sixteenths, a half rounded up", {{1, "4/False"}, {2, "1/False"}}, 2, 4, 9, 16, "56.3%", false},
        {"level 40 at the top", {{1, "40/False"}, {2, "40/False"}}, 3, 40, 1099511627776.0f, 1099511627776.0f,
         "100.0%", true},
        {"an empty hangar", {}, 3, 3, 0, 8, "0.0%", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HangarGame game;
        game.Seed(c.slots, c.level, c.max);
        game.BootAndSettle();
        const Bar bar = Read(game);
        // Exact comparison holds because these small sums and powers of two, up to 2^40, have
        // exact float values.
        EXPECT_EQ(bar.value, c.value);
        EXPECT_EQ(bar.max, c.bar);
        EXPECT_EQ(bar.text, c.text);
        EXPECT_EQ(bar.glow, c.glow);
        EXPECT_EQ(game.scene().Service<MaxLevelProgressBar>()->highestLevel, c.max);
        EXPECT_EQ(bar.highest, "qietu/Airplanes/" + std::to_string(c.max) + "-1");
        EXPECT_EQ(bar.next, "qietu/Airplanes/" + std::to_string(c.max + 1) + "-3");
    }
}

TEST(MaxLevelProgressBar, AtTheLastLevelTheMissingSilhouetteFallsBack) {
    HangarGame game;
    game.Seed({{1, "46/False"}}, 3, 46);
    game.BootAndSettle();
    const Bar bar = Read(game);
    EXPECT_EQ(bar.highest, "qietu/Airplanes/46-1");
    // The usual rule, highest level plus one, would ask for 47-3 here.
    EXPECT_EQ(bar.next, "qietu/Airplanes/24-3");
    // One level 46 is half of the two that fill the bar.
    EXPECT_EQ(bar.text, "50.0%");
}

TEST(MaxLevelProgressBar, AMergeAtTheTopResetsTheBarForTheNewLevel) {
    HangarGame game;
    game.Seed({{1, "3/False"}, {2, "3/False"}}, 3, 3);
    game.BootAndSettle();
    // The glow must be on first, or its absence at the end would prove nothing about the reset.
    ASSERT_TRUE(Read(game).glow);
    game.DragTo(1, 2);
    // Stops in the very frame that books the merge, since the bar reads 0 only briefly. The cap of
    // 60 frames keeps a merge that never completes from hanging the test; the checks below then
    // fail.
    int frames = 0;
    while (game.Record(2) != "4/False" && frames++ < 60) game.Frames(1);
    Bar bar = Read(game);
    EXPECT_EQ(bar.value, 0);
    EXPECT_EQ(bar.max, 16);
    EXPECT_EQ(bar.highest, "qietu/Airplanes/4-1");
    EXPECT_EQ(bar.next, "qietu/Airplanes/5-3");
    // The new airplane is counted once it has started.
    game.Wait(0.1);
    bar = Read(game);
    // The level 4 airplane weighs 8, half of the new maximum of 16.
    EXPECT_EQ(bar.value, 8);
    EXPECT_EQ(bar.text, "50.0%");
    EXPECT_FALSE(bar.glow);
}

TEST(MaxLevelProgressBar, AMergeBelowTheTopKeepsTheBarsLevel) {
    HangarGame game;
    // A merge keeps the total weight: 2 + 2 + 4 = 8 before and 4 + 4 = 8 after, so the bar stays
    // full.
    game.Seed({{1, "2/False"}, {2, "2/False"}, {3, "3/False"}}, 3, 3);
    game.BootAndSettle();
    EXPECT_EQ(Read(game).text, "100.0%");
    game.DragTo(1, 2);
    game.Wait(0.7);
    const Bar bar = Read(game);
    EXPECT_EQ(bar.max, 8);
    EXPECT_EQ(bar.value, 8);
    EXPECT_EQ(game.scene().Service<MaxLevelProgressBar>()->highestLevel, 3);
}

// One decimal; exact halves of a tenth round away from zero, everything else to the nearest.
TEST(MaxLevelProgressBar, PercentTextHasOneDecimalWithHalvesRoundedAwayFromZero) {
    struct Case {
        float value, max;
        const char* text;
    };
    // 1/16 is 6.25%, which rounding halves to even would turn into 6.2%. 2047/2048 is 99.95...%,
    // so the text can read 100.0% just short of full.
    const Case cases[] = {
        {9, 16, "56.3%"},  {1, 16, "6.3%"},   {3, 16, "18.8%"},  {1, 32, "3.1%"},  {1, 64, "1.6%"},
        {1, 3, "33.3%"},   {2, 3, "66.7%"},   {0, 2, "0.0%"},    {6, 8, "75.0%"}, {1, 2048, "0.0%"},
        {3, 2048, "0.1%"}, {1023, 1024, "99.9%"}, {2047, 2048, "100.0%"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaxLevelProgressBar::PercentText(c.value, c.max), c.text) << c.value << "/" << c.max;
}
