// The runway origin's lamp row: counting while airplanes fly, the chasing streak while none does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "track/TrackFixture.h"

using testtrack::TrackGame;

namespace {

// The first n lamps as letters: o off, L lit, h head, m middle, t tail, - hidden.
std::string Row(TrackGame& game, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        const std::string s = game.Lamp(i);
        out += s == "ui/lamp_off" ? 'o' : s == "ui/lamp_on" ? 'L' : s == "ui/lamp_chase_head" ? 'h'
             : s == "ui/lamp_chase_mid" ? 'm' : s == "ui/lamp_chase_tail" ? 't' : s == "<hidden>" ? '-' : '?';
    }
    return out;
}

}  // namespace

TEST(Runway, TheStreakChasesOverFourLampsTwoSecondsAfterTheLastCountAndStopsAtALaunch) {
    TrackGame game;
    game.Seed({{1, "2/False"}}, 5, 2);  // six open slots: four may fly
    game.Boot();
    game.Frames(2);  // the slots are sorted and counted in the first frame
    EXPECT_EQ(game.Count(), "0/4");
    EXPECT_EQ(Row(game, 6), "oooo--");
    // The four lamps shown stand centred under the runway.
    const float middle = game.Runway().WorldPosition().x;
    EXPECT_NEAR(game.Origin().lamps[0]->object().WorldPosition().x - middle,
                middle - game.Origin().lamps[3]->object().WorldPosition().x, 0.01f);
    game.Wait(1.9);
    EXPECT_EQ(Row(game, 4), "oooo");
    // One step every 0.2 s: the head runs ahead, the middle and tail follow, then it drains out.
    std::vector<std::string> steps;
    game.Wait(0.1);
    for (int i = 0; i < 8; ++i) {
        steps.push_back(Row(game, 4));
        game.Wait(0.2);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"hooo", "mhoo", "tmho", "otmh", "ootm", "ooot", "oooo", "hooo"}));

    game.Launch(1);
    EXPECT_EQ(Row(game, 4), "Looo");
    game.Wait(3);
    EXPECT_EQ(Row(game, 4), "Looo");

    // Recalling the last flyer turns the row off and the chase comes back 2 s after the recall ends.
    game.Tap(game.Slot(1));
    game.Wait(0.35);
    EXPECT_EQ(Row(game, 4), "oooo");
    game.Wait(1.7);
    EXPECT_EQ(Row(game, 4), "oooo");
    game.Wait(0.25);
    EXPECT_EQ(Row(game, 4), "hooo");
}

TEST(Runway, BelowFourPlacesTheLampsNeverChase) {
    TrackGame game;
    game.Seed({{1, "2/False"}}, 1, 2);  // three open slots: one may fly
    game.BootAndSettle();
    EXPECT_EQ(game.Count(), "0/1");
    // The one lamp stands under the runway's middle, not at the row's far end.
    EXPECT_NEAR(game.Origin().lamps[0]->object().WorldPosition().x, game.Runway().WorldPosition().x, 0.01f);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(Row(game, 3), "o--");
        game.Wait(0.2);
    }
    game.Launch(1);
    EXPECT_EQ(game.Count(), "1/1");
    EXPECT_EQ(Row(game, 3), "L--");
}

TEST(Runway, ALaunchFlashesTheRunwayAndLeavesABurstThatGoes) {
    TrackGame game;
    game.Seed({{1, "2/False"}}, 5, 2);
    game.BootAndSettle();
    sky::Image& flash = *game.Origin().launchFlash;
    EXPECT_FLOAT_EQ(flash.color.a, 0);
    game.Launch(1);
    game.Frames(1);
    EXPECT_FLOAT_EQ(flash.color.a, 1);
    // It lights where the airplane appears: the start point.
    EXPECT_EQ(flash.object().WorldPosition(), game.Runway().FindChild("skewingparent")->WorldPosition());
    sky::Object* burst = game.scene().Find("TrackoriginParticleSystem(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->WorldPosition(), flash.object().WorldPosition());
    game.Wait(0.9);
    EXPECT_FLOAT_EQ(flash.color.a, 0);
    EXPECT_NEAR(flash.object().localScale.x, 1.5f, 1e-4);
    game.Wait(0.2);
    EXPECT_EQ(game.scene().Find("TrackoriginParticleSystem(Clone)"), nullptr);
}
