// Tasks: the airplanes counted per level on every way of obtaining one, the achievement rows' tiers,
// the daily advertisement task, the panel that waits out of view, and the task button's badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AudioPlayer.h"
#include "core/GameDay.h"
#include "progression/TaskFixture.h"

namespace {

using testtasks::TaskGame;

int Count(TaskGame& game, int level) {
    return game.scene().Require<ObtainedAirplanes>("the task counts").ObtainedCount(level);
}

TEST(TaskCounters, EveryWayOfObtainingAnAirplaneCountsItOnceAndTheCountsSurviveARestart) {
    TaskGame game;
    // Level 5: six open slots.
    game.Seed({{1, "2/False"}, {2, "2/False"}}, 5, 8);
    game.store().SetString("curmoney", "100000");
    game.Settle();
    const std::size_t logged = game.services().debugLog->Cursor();
    // A merge counts the new airplane, not the two it used.
    game.DragTo(1, 2);
    game.Wait(0.7);
    ASSERT_EQ(game.LevelIn(2), 3);
    EXPECT_EQ(Count(game, 3), 1);
    EXPECT_EQ(Count(game, 2), 0);
    // A gift box counts its airplane as it drops.
    game.Levels().DropAirplaneBox(3, 1.0f);
    EXPECT_EQ(Count(game, 3), 2);
    // The quick buy, then the shop.
    const int offered = game.Quick().offeredLevel;
    game.QuickBuy();
    const int quickLevel = game.LevelIn(3);
    ASSERT_GT(quickLevel, 0) << "offer " << offered;
    game.BuyInShop(4);
    EXPECT_EQ(game.BoxedLevel(4), 4);
    EXPECT_EQ(Count(game, 4), quickLevel == 4 ? 2 : 1);
    EXPECT_EQ(Count(game, quickLevel), quickLevel == 3 ? 3 : quickLevel == 4 ? 2 : 1);

    const auto lines = game.services().debugLog->LinesSince(logged);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "没有3飞机类型，添加该类型"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "记录3飞机类型，添加该类型数量"), lines.end());

    const int three = Count(game, 3), four = Count(game, 4);
    game.Restart();
    game.Settle();
    EXPECT_EQ(Count(game, 3), three);
    EXPECT_EQ(Count(game, 4), four);
    EXPECT_EQ(game.store().GetInt("taskAirlpaneNumber3"), three);
}

TEST(TaskCounters, LevelsAbove60AreSavedButNotReadBack) {
    TaskGame game;
    game.Seed({{1, "1/False"}});
    game.store().SetInt("taskAirlpaneNumber60", 4);
    game.Settle();
    EXPECT_EQ(Count(game, 60), 4);
    game.scene().Require<ObtainedAirplanes>("the task counts").AddObtained(61, 2);
    EXPECT_EQ(Count(game, 61), 2);
    EXPECT_EQ(game.store().GetInt("taskAirlpaneNumber61"), 2);
    game.Restart();
    game.Settle();
    EXPECT_EQ(Count(game, 60), 4);
    EXPECT_EQ(Count(game, 61), 0);
}

TEST(TaskRows, EachTierIsCollectedInTurnAndTheLastMovesTheRowToTheEnd) {
    TaskGame game;
    game.Seed({{1, "1/False"}});
    game.store().SetInt("taskAirlpaneNumber3", 7);
    game.Settle();
    game.OpenTasks();
    AchievementRow& row = game.Row(3);
    EXPECT_EQ(row.progressText->text, "5/5");
    EXPECT_EQ(row.description->text, "Own 5 airplanes of level 3");
    EXPECT_TRUE(game.Offered(3));
    EXPECT_EQ(game.RewardLabel(3), "+1");
    EXPECT_FALSE(game.Offered(4));
    EXPECT_EQ(game.Row(4).progressText->text, "0/5");

    const std::size_t cursor = game.Cursor();
    game.CollectRow(3);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 1);
    EXPECT_EQ(game.store().GetInt("jewel"), 1);
    EXPECT_EQ(game.store().GetInt("TASKgearstaskAirplaneLevel3"), 1);
    EXPECT_FALSE(game.Offered(3));
    EXPECT_EQ(game.RewardLabel(3), "+2");
    EXPECT_EQ(game.Actions(cursor), std::vector<std::string>{"android5_Task taskAirplaneLevel_3=unmber_5"});
    game.Frames(2);
    EXPECT_EQ(row.progressText->text, "7/10");
    EXPECT_EQ(row.description->text, "Own 10 airplanes of level 3");
    EXPECT_FALSE(game.Offered(3));

    // A press on a hidden button pays nothing, nor does the handler while the tier is not reached.
    row.OnCollectClicked();
    EXPECT_EQ(game.wallet().DiamondCount().count(), 1);

    // 50 of them: tiers 10 and 20 pay 2 and 3, then the 50 tier pays 4 and the row goes last.
    game.scene().Require<ObtainedAirplanes>("the task counts").AddObtained(3, 43);
    for (int reward : {2, 3, 4}) {
        game.Wait(1.1);
        ASSERT_TRUE(game.Offered(3)) << "the tier paying " << reward;
        const int before = game.wallet().DiamondCount().count();
        game.CollectRow(3);
        EXPECT_EQ(game.wallet().DiamondCount().count(), before + reward);
    }
    EXPECT_EQ(game.RewardLabel(3), "+5");
    EXPECT_TRUE(row.allCollected);
    EXPECT_EQ(game.Place(3), 45);
    EXPECT_EQ(game.Place(4), 2);
    EXPECT_EQ(game.store().GetInt("TASKgearstaskAirplaneLevel3"), 4);
    // The list lays the rows out anew: row 4 now stands where row 3 stood.
    EXPECT_FLOAT_EQ(game.Row(4).object().anchoredPosition.y, game.Row(2).object().anchoredPosition.y - 132);
    game.Wait(2);
    EXPECT_FALSE(game.Offered(3));
    EXPECT_EQ(game.wallet().DiamondCount().count(), 10);
}

TEST(TaskRows, AFullyCollectedRowStaysQuietAfterARestartAndKeepsItsPlace) {
    TaskGame game;
    game.Seed({{1, "1/False"}});
    game.store().SetInt("taskAirlpaneNumber2", 60);
    game.store().SetInt("TASKgearstaskAirplaneLevel2", 4);
    game.store().SetInt("TASKgearstaskAirplaneLevel5", 2);
    game.store().SetInt("taskAirlpaneNumber5", 20);
    game.Settle();
    AchievementRow& done = game.Row(2);
    EXPECT_EQ(game.Place(2), 1);
    EXPECT_TRUE(done.tierTargets.empty());
    EXPECT_EQ(game.RewardLabel(2), "+5");
    EXPECT_EQ(done.progressText->text, "50/50");
    EXPECT_FALSE(game.Offered(2));
    game.scene().Require<ObtainedAirplanes>("the task counts").AddObtained(2, 100);
    game.Wait(2.5);
    EXPECT_EQ(done.progressText->text, "50/50");
    EXPECT_FALSE(done.rewardReady);
    // Two tiers collected: the 20 tier is next, and ready.
    EXPECT_EQ(game.Row(5).progressText->text, "20/20");
    EXPECT_EQ(game.RewardLabel(5), "+3");
    EXPECT_TRUE(game.Offered(5));
}

TEST(DailyTask, OnlyAnAdvertisementWatchedTodayCountsAndItPaysFiveOnce) {
    TaskGame game;
    game.Seed({{1, "1/False"}});
    game.services().manualClock->SetLocal({2024, 3, 5, 23, 59, 50});
    game.store().SetString("tasktodayads", "20240304");  // yesterday
    game.Settle();
    game.OpenTasks();
    game.Wait(1.1);
    DailyTask& today = game.Today();
    EXPECT_EQ(today.description->text, "0/1");
    EXPECT_EQ(today.slider->value(), 0.0f);
    EXPECT_FALSE(today.collectButton->object().activeSelf());
    EXPECT_FALSE(today.collectedMark->activeSelf());
    today.OnCollectClicked();
    EXPECT_EQ(game.wallet().DiamondCount().count(), 0);

    game.store().SetString("tasktodayads", GameDay::TodayStamp(*game.services().clock));
    game.Wait(1.1);
    EXPECT_EQ(today.description->text, "1/1");
    EXPECT_EQ(today.slider->value(), today.slider->maxValue);
    ASSERT_TRUE(today.collectButton->object().activeSelf());
    const std::size_t cursor = game.Cursor();
    game.CollectToday();
    EXPECT_EQ(game.wallet().DiamondCount().count(), 5);
    EXPECT_EQ(game.store().GetString("tasktoday"), "20240305");
    EXPECT_FALSE(today.collectButton->object().activeSelf());
    EXPECT_TRUE(today.collectedMark->activeSelf());
    EXPECT_EQ(game.Actions(cursor), std::vector<std::string>{"android5_Task today=2024:3:5"});
    today.OnCollectClicked();
    game.Wait(1.1);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 5);
    EXPECT_TRUE(today.collectedMark->activeSelf());

    // After midnight the day starts over: not done until an advertisement is watched on it.
    game.Wait(8);
    EXPECT_EQ(today.description->text, "0/1");
    EXPECT_FALSE(today.collectedMark->activeSelf());
    EXPECT_FALSE(today.collectButton->object().activeSelf());
}

TEST(DailyTask, ADamagedDayStampIsToldOnceAndReadAsNotTodaySoTheTaskStaysCollectable) {
    const std::string today = "20240305";
    for (const std::string& bad : std::vector<std::string>{"abc", "", "1,234K", std::string(29, '9')}) {
        SCOPED_TRACE("\"" + bad + "\"");
        TaskGame game;
        game.Seed({{1, "1/False"}});
        game.services().manualClock->SetLocal({2024, 3, 5, 12, 0, 0});
        game.store().SetString("tasktoday", bad);
        game.store().SetString("tasktodayads", today);
        game.Settle();
        game.OpenTasks();
        game.Wait(10);  // the row is read every second, and the badge too
        const auto told = [&](std::string_view part) {
            const auto lines = game.services().debugLog->Lines();
            return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
        };
        EXPECT_EQ(told("saved value tasktoday: day stamp is not a 32-bit number"), 1);
        EXPECT_EQ(told("exception in"), 0);
        // The day's diamonds can be collected, once, and the stamp is whole again.
        ASSERT_TRUE(game.Today().collectButton->object().activeSelf());
        const auto before = game.wallet().DiamondCount().count();
        game.CollectToday();
        EXPECT_EQ(game.wallet().DiamondCount().count(), before + 5);
        EXPECT_EQ(game.store().GetString("tasktoday"), today);

        // The advertisement's stamp damaged: the task is not done today, and nothing throws.
        game.store().SetString("tasktodayads", bad);
        game.store().SetString("tasktoday", "20240304");
        game.Wait(3);
        EXPECT_EQ(game.Today().description->text, "0/1");
        EXPECT_FALSE(game.Today().collectButton->object().activeSelf());
        EXPECT_EQ(told("saved value tasktodayads:"), 1);
        EXPECT_EQ(told("exception in"), 0);
    }
}

TEST(TaskPanel, WaitsOutOfViewAndStandsInTheOpenPanelListOnlyWhileInView) {
    TaskGame game;
    game.Seed({{1, "1/False"}});
    game.Settle();
    TaskPanel& panel = game.Panel();
    EXPECT_EQ(panel.object().parent(), game.gm().panelRoot.get());
    EXPECT_EQ(panel.object().WorldPosition(), TaskPanel::kOutOfView);
    EXPECT_TRUE(panel.object().ActiveInHierarchy());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(panel.object()));

    const std::size_t cursor = game.Cursor();
    game.OpenTasks();
    EXPECT_EQ(panel.object().WorldPosition(), TaskPanel::kInView);
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(panel.object()));
    EXPECT_EQ(game.scene().Service<AudioPlayer>()->effectChannel3->source().Clip(), "music/button");
    // No gift box drops while the panel is open.
    const float timer = game.gm().sinceGiftBox;
    game.Wait(1);
    EXPECT_EQ(game.gm().sinceGiftBox, timer);

    game.CloseTasks();
    EXPECT_EQ(panel.object().WorldPosition(), TaskPanel::kOutOfView);
    EXPECT_TRUE(panel.object().ActiveInHierarchy());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(panel.object()));
    EXPECT_EQ(game.scene().Service<AudioPlayer>()->effectChannel3->source().Clip(), "music/turnoffbutton");
    EXPECT_EQ(game.Actions(cursor), (std::vector<std::string>{"android5_Task open=", "android5_Task turnoff="}));
}

TEST(TaskPanel, RewardsCollectedWhileOpenMakeOneFlightThatPlaysWhenThePanelCloses) {
    TaskGame game;
    game.Seed({{1, "1/False"}});
    game.store().SetInt("taskAirlpaneNumber1", 5);
    game.store().SetInt("taskAirlpaneNumber2", 5);
    game.Settle();
    game.OpenTasks();
    game.CollectRow(1);
    game.CollectRow(2);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 2);
    const auto flights = game.Flights<DiamondFlight>();
    ASSERT_EQ(flights.size(), 1u);
    DiamondFlight& flight = *flights.front();
    EXPECT_EQ(game.Panel().diamondFlight.get(), &flight);
    EXPECT_FALSE(flight.object().activeSelf());
    EXPECT_EQ(flight.point.get(), &game.Find("Canvas/BG/TopBar/JewelCounter/jewelimage"));
    game.Wait(1);
    EXPECT_FALSE(flight.object().activeSelf());

    game.CloseTasks();
    EXPECT_TRUE(flight.object().activeSelf());
    game.Wait(3);
    EXPECT_TRUE(game.Flights<DiamondFlight>().empty());
    EXPECT_FALSE(game.Panel().diamondFlight);
    // The next reward makes a new flight.
    game.store().SetString("tasktodayads", GameDay::TodayStamp(*game.services().clock));
    game.OpenTasks();
    game.Wait(1.1);
    game.CollectToday();
    EXPECT_EQ(game.Flights<DiamondFlight>().size(), 1u);
    EXPECT_TRUE(game.Panel().diamondFlight);
}

TEST(TaskBadge, ComesOnWithinASecondOfARowBecomingReadyAlsoWhileThePanelIsOutOfView) {
    TaskGame game;
    game.Seed({{1, "1/False"}});
    game.store().SetInt("taskAirlpaneNumber6", 4);
    game.Settle();
    game.Wait(1.1);
    EXPECT_FALSE(game.Badge());
    game.scene().Require<ObtainedAirplanes>("the task counts").AddObtained(6, 1);
    game.Wait(2.05);
    EXPECT_TRUE(game.Badge());
    EXPECT_EQ(game.scene().Service<TaskButton>()->taskBadge->WorldPosition(), game.Find("Canvas/BG/TaskButton/TaskBadgePoint").WorldPosition());
    game.OpenTasks();
    game.CollectRow(6);
    game.CloseTasks();
    game.Wait(1.1);
    EXPECT_FALSE(game.Badge());
    // The daily task lights it too.
    game.store().SetString("tasktodayads", GameDay::TodayStamp(*game.services().clock));
    game.Wait(1.1);
    EXPECT_TRUE(game.Badge());
}

}  // namespace

// The button shown just before midnight is still shown for up to a second of the new day: a tap then
// pays what it shows, once, and the new day has had its one reward (an advertisement watched on it
// offers nothing more).
TEST(DailyTask, TheButtonShownJustAfterMidnightPaysWhatItShowsOnce) {
    TaskGame game;
    game.Seed({{1, "1/False"}});
    game.services().manualClock->SetLocal({2024, 3, 5, 23, 59, 58});
    game.store().SetString("tasktodayads", "20240305");
    game.Settle();  // 23:59:59 and more
    game.OpenTasks();
    DailyTask& today = game.Today();
    // Run to the first frames of the new day, before the row's next refresh.
    while (game.services().clock->LocalNow().day == 5) game.Frames(1);
    ASSERT_TRUE(today.collectButton->object().activeSelf()) << "the button from the day before is shown";
    const std::size_t cursor = game.Cursor();
    game.CollectToday();
    EXPECT_EQ(game.wallet().DiamondCount().count(), 5);
    EXPECT_EQ(game.store().GetString("tasktoday"), "20240306");
    EXPECT_EQ(game.Actions(cursor), std::vector<std::string>{"android5_Task today=2024:3:6"});
    EXPECT_FALSE(today.collectButton->object().activeSelf());
    today.OnCollectClicked();
    EXPECT_EQ(game.wallet().DiamondCount().count(), 5);

    // An advertisement watched on the new day: 1/1 and done, no second reward.
    game.store().SetString("tasktodayads", "20240306");
    game.Wait(1.1);
    EXPECT_EQ(today.description->text, "1/1");
    EXPECT_TRUE(today.collectedMark->activeSelf());
    EXPECT_FALSE(today.collectButton->object().activeSelf());
    today.OnCollectClicked();
    EXPECT_EQ(game.wallet().DiamondCount().count(), 5);
    game.Restart();
    game.Wait(1.2);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 5);
}
