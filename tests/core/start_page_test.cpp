// The start page: the advertisement network started with the build's game identifier, the start
// actions, the bar that fills by 3 a frame after 0.2 s, and the close 0.3 s after the bar is full,
// which switches the sound player on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/AdsIDManage.h"
#include "core/AudioManage.h"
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
    EXPECT_EQ(game.services().ads->GameId(), AdsIDManage::gameId);
    EXPECT_FALSE(game.services().ads->TestMode());

    game.Restart();
    game.Frames(1);
    EXPECT_EQ(Named(events, "android5_First Game").size(), 1u);
    EXPECT_EQ(Named(events, "android5_GameStart").size(), 2u);
}

TEST(StartPage, TheBarIsFull34FramesAfterTheFirstFifthOfASecondAndThePageGoesAfterThreeTenths) {
    testgame::GameFixture game;
    StartPage& page = *game.gm().startPage;
    const sky::Slider& bar = *page.slider;
    AudioManage& sound = *game.gm().audioManage;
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
    EXPECT_FALSE(sound.bgsource->source().IsPlaying());
    game.Frames(1);  // 0.3 s after the bar filled
    EXPECT_FALSE(page.object().activeSelf());
    EXPECT_TRUE(sound.object().activeSelf());
    EXPECT_TRUE(sound.bgsource->source().IsPlaying());
    game.Wait(2);
    EXPECT_FALSE(page.object().activeSelf());  // never comes back
}

TEST(StartPage, TheEnvironmentOverridesTheBuildsGameIdentifier) {
    const std::string built = [] {
        unsetenv("SKYHANGAR_AD_GAME_ID");
        return AdsIDManage::GameIdSetting();
    }();
    EXPECT_FALSE(built.empty());
    setenv("SKYHANGAR_AD_GAME_ID", "4711", 1);
    EXPECT_EQ(AdsIDManage::GameIdSetting(), "4711");
    setenv("SKYHANGAR_AD_GAME_ID", "", 1);  // set but empty: the build's setting
    EXPECT_EQ(AdsIDManage::GameIdSetting(), built);
    unsetenv("SKYHANGAR_AD_GAME_ID");
}
