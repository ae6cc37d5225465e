// The start page: the advertisement network started with the build's game identifier, the start
// actions, the bar that fills by 3 a frame after 0.2 s, and the close 0.3 s after the bar is full,
// which switches the sound player on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/AdIdentifiers.h"
#include "core/AudioPlayer.h"
#include "core/StartPage.h"
#include "game/GameFixture.h"
#include "platform/services/Events.h"

namespace {

std::vector<sky::EventRecord> Named(const sky::EventLog& log, std::string_view name) {
    std::vector<sky::EventRecord> found;
    for (const auto& e : log.Since(0))
        if (e.name == name) found.push_back(e);
    return found;
}

}  // namespace

TEST(StartPage, TheFirstStartSendsFirstGameOnceAndEveryStartSendsGameStartWithTheDate) {
    testgame::GameFixture game;
    game.services().manualClock->SetLocal({2024, 3, 5, 7, 4, 9});
    game.Frames(1);
    auto& events = *game.services().events;
    EXPECT_EQ(game.store().GetString("FirstGame"), "FirstGame");
    ASSERT_EQ(Named(events, "android5_First Game").size(), 1u);
    EXPECT_FALSE(Named(events, "First Game").at(0).params.has_value());
    const auto start = Named(events, "GameStart");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].params, (sky::EventParams{{"time", "2024:3:5"}}));
    // The network is started once, with the build's identifier, for real advertisements.
    EXPECT_TRUE(game.services().ads->IsInitialized());
    EXPECT_EQ(game.services().ads->GameId(), AdIdentifiers::gameId);
    EXPECT_FALSE(game.services().ads->TestMode());

    game.Restart();
    game.Frames(1);
    EXPECT_EQ(Named(events, "android5_First Game").size(), 1u);
    EXPECT_EQ(Named(events, "android5_GameStart").size(), 2u);
}

TEST(StartPage, TheBarIsFull34FramesAfterTheFirstFifthOfASecondAndThePageGoesAfterThreeTenths) {
    testgame::GameFixture game;
    StartPage& page = *game.scene().Service<StartPage>();
    const sky::Slider& bar = *page.slider;
    AudioPlayer& sound = *game.scene().Service<AudioPlayer>();
    EXPECT_EQ(bar.minValue, 0);
    EXPECT_EQ(bar.maxValue, 100);

    game.Frames(12);  // 0.2 s: not yet more than the delay
    EXPECT_EQ(bar.value(), 0);
    game.Frames(1);
    EXPECT_EQ(bar.value(), 3);
    game.Frames(32);
    EXPECT_EQ(bar.value(), 99);
    game.Frames(1);  // the 34th step
    EXPECT_EQ(bar.value(), 100);

    game.Frames(17);
    EXPECT_TRUE(page.object().activeSelf());
    EXPECT_FALSE(sound.object().activeSelf());
    EXPECT_FALSE(sound.musicChannel->source().IsPlaying());
    game.Frames(1);  // 0.3 s after the bar filled
    EXPECT_FALSE(page.object().activeSelf());
    EXPECT_TRUE(sound.object().activeSelf());
    EXPECT_TRUE(sound.musicChannel->source().IsPlaying());
    game.Wait(2);
    EXPECT_FALSE(page.object().activeSelf());  // never comes back
}

TEST(StartPage, TheEnvironmentOverridesTheBuildsGameIdentifier) {
    const std::string built = [] {
        unsetenv("SKYHANGAR_AD_GAME_ID");
        return AdIdentifiers::GameIdFromBuild();
    }();
    EXPECT_FALSE(built.empty());
    setenv("SKYHANGAR_AD_GAME_ID", "4711", 1);
    EXPECT_EQ(AdIdentifiers::GameIdFromBuild(), "4711");
    setenv("SKYHANGAR_AD_GAME_ID", "", 1);  // set but empty: the build's setting
    EXPECT_EQ(AdIdentifiers::GameIdFromBuild(), built);
    unsetenv("SKYHANGAR_AD_GAME_ID");
}

// While the page is up its clouds drift apart and its airplane bobs; from the full bar to its going
// the whole page fades, its last frame nearly clear, and the ranking's first showing beneath it stands
// out of view all that time, so the fade never uncovers it.
TEST(StartPage, MovesWhileUpAndFadesIntoTheGameAsItGoes) {
    testgame::GameFixture game;
    StartPage& page = *game.scene().Service<StartPage>();
    sky::Object& root = page.object();
    sky::Object& cloud1 = game.Find("Canvas/StartPage/StartCloud1");
    sky::Object& cloud2 = game.Find("Canvas/StartPage/StartCloud2");
    sky::Object& airplane = game.Find("Canvas/StartPage/StartAirplane");
    const sky::Vec2 c1 = cloud1.anchoredPosition, c2 = cloud2.anchoredPosition, a = airplane.anchoredPosition;
    std::vector<const sky::Graphic*> pictures;
    for (const sky::Graphic* g : root.GetComponentsInChildren<sky::Graphic>(true)) pictures.push_back(g);
    ASSERT_GE(pictures.size(), 6u);

    game.Frames(18);  // 0.3 s
    sky::Object& ranking = game.Find("Canvas/HMIALL/RankingListBG(Clone)");
    EXPECT_GT(cloud1.anchoredPosition.x, c1.x + 5);
    EXPECT_LT(cloud2.anchoredPosition.x, c2.x - 5);
    EXPECT_EQ(cloud1.anchoredPosition.y, c1.y);
    EXPECT_GT(std::abs(airplane.anchoredPosition.y - a.y), 2);
    EXPECT_EQ(airplane.anchoredPosition.x, a.x);
    for (const sky::Graphic* g : pictures) EXPECT_EQ(g->color.a, 1) << g->object().name();
    EXPECT_TRUE(ranking.activeSelf());
    EXPECT_GT(ranking.WorldPosition().x, sky::kCanvasWidth);  // wholly beside the screen

    game.Frames(28);  // frame 46: the bar is full; the fade begins
    ASSERT_EQ(page.slider->value(), page.slider->maxValue);
    float before = 1;
    for (int frame = 1; frame <= 17; ++frame) {
        game.Frames(1);
        const float alpha = pictures.front()->color.a;
        EXPECT_LT(alpha, before) << frame;
        for (const sky::Graphic* g : pictures) EXPECT_EQ(g->color.a, alpha) << g->object().name();
        EXPECT_LT(page.slider->fillColor.a, 1);
        before = alpha;
    }
    EXPECT_LT(before, 0.05f);
    EXPECT_TRUE(root.activeSelf());  // the page's timing is its own
    EXPECT_FALSE(ranking.activeSelf());
    EXPECT_EQ(ranking.anchoredPosition, (sky::Vec2{0, 0}));  // back in place for the button
    game.Frames(1);
    EXPECT_FALSE(root.activeSelf());
}
