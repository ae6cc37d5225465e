// The start page and the offline steps through the real binary: the scripts offline_*.txt next to
// this file, their JSON lines checked, the amounts with an airplane flying the track.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/Scenario.h"

namespace {

using testscenario::At;
using testscenario::RunScript;
using testscenario::Saved;
using testscenario::TextAt;

bool AnyShownUnder(const testjson::Value& dump, std::string_view prefix) {
    for (const auto& o : dump["scene"].arr())
        if (o["path"].str().rfind(prefix, 0) == 0) return true;
    return false;
}

// (name, time parameter or "-") of each analytics event of the dump.
std::vector<std::pair<std::string, std::string>> Actions(const testjson::Value& dump) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& e : dump["events"].arr()) {
        if (e["to"].str() != "analytics") continue;
        const auto& p = e["params"];
        found.emplace_back(e["name"].str(), !p.isNull() && p.has("time") ? p["time"].str() : "-");
    }
    return found;
}

using Steps = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(OfflineScenario, TheStartPageCoversTheLaunchFillsItsBarAndGoesWithTheSoundOn) {
    const auto dumps = RunScript("offline_start_page.txt");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(Actions(dumps[0]), (Steps{{"android5_Back In The Game", "-"},
                                        {"android5_First Game", "-"},
                                        {"android5_GameStart", "2024:3:5"}}));
    const auto* bar = At(dumps[0], "Canvas/StartPage/StartSlider");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ((*bar)["value"].num(), 0);
    EXPECT_EQ((*bar)["max"].num(), 100);
    EXPECT_EQ(At(dumps[0], "Canvas/SoundPlayer"), nullptr);

    // 45 frames in: 33 steps of 3 since the first fifth of a second.
    bar = At(dumps[1], "Canvas/StartPage/StartSlider");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ((*bar)["value"].num(), 99);

    // Full at frame 46, gone 0.3 s later.
    EXPECT_FALSE(AnyShownUnder(dumps[2], "Canvas/StartPage"));
    EXPECT_NE(At(dumps[2], "Canvas/SoundPlayer/bgsource"), nullptr);

    EXPECT_EQ(Actions(dumps[3]), (Steps{{"android5_Back In The Game", "-"}, {"android5_GameStart", "2024:3:5"}}));
}

TEST(OfflineScenario, NothingOnTheRunwayOffersNothingHoweverLongTheGameWasAway) {
    const auto dumps = RunScript("offline_nothing_flies.txt");
    ASSERT_EQ(dumps.size(), 1u);
    const auto& d = dumps[0];
    EXPECT_EQ(Saved(d, "offlineEarnings"), "2024/1/1/0/0/3");
    const Steps steps = Actions(d);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ((Steps{steps.end() - 2, steps.end()}),
              (Steps{{"android5_GameBackground", "-"}, {"android5_Back In The Game", "-"}}));
    EXPECT_FALSE(AnyShownUnder(d, "Canvas/HMIALL/OffLineTime"));
    EXPECT_FALSE(AnyShownUnder(d, "Canvas/StartPage"));
}

TEST(OfflineScenario, AColdStartIsAReturnCheckedAfterTheStartPageHasGone) {
    const auto dumps = RunScript("offline_cold_start.txt");
    ASSERT_EQ(dumps.size(), 2u);
    const Steps steps = Actions(dumps[0]);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].first, "android5_Back In The Game");
    const auto& later = dumps[1];
    EXPECT_TRUE(later["events"].arr().empty());
    // The leaving moment stays until the earnings are doubled or the game is left again.
    EXPECT_EQ(Saved(later, "offlineEarnings"), "2023/12/31/22/0/0");
    EXPECT_FALSE(AnyShownUnder(later, "Canvas/StartPage"));
    EXPECT_FALSE(AnyShownUnder(later, "Canvas/HMIALL/OffLineTime"));
}

TEST(OfflineScenario, TimeAwayWithAnAirplaneFlyingPaysTheRateForUpToFourHoursIntoMoneyOnly) {
    const auto d = RunScript("offline_flying.txt");
    ASSERT_EQ(d.size(), 6u);
    const std::string panel = "Canvas/HMIALL/OffLineTime(Clone)";
    const std::string amount = panel + "/OffLineBox/OffLineMoneyText";
    EXPECT_EQ(TextAt(d[0], "Canvas/BG/TopBar/MoneySecText"), "15,520/s");
    EXPECT_FALSE(At(d[1], panel)) << "60 s away: no offer";
    EXPECT_EQ(TextAt(d[2], amount), "+ 946,720");  // 61 x 15520
    const std::string before = Saved(d[2], "curmoney");
    EXPECT_EQ(Saved(d[3], "curmoney"), std::to_string(std::stoll(before) + 946720));
    EXPECT_EQ(Saved(d[3], "curmoneyAll"), Saved(d[2], "curmoneyAll")) << "collecting is not earning";
    EXPECT_FALSE(At(d[3], panel));
    EXPECT_EQ(TextAt(d[4], amount), "+ 223,488K");  // 10 hours count as 14400 s
    // Laps finished meanwhile add to both totals; the doubled offer adds to the balance only.
    auto grew = [&](const char* key) { return std::stoll(Saved(d[5], key)) - std::stoll(Saved(d[3], key)); };
    EXPECT_EQ(grew("curmoney"), 2 * 223488000LL + grew("curmoneyAll"));
    EXPECT_FALSE(At(d[5], panel));
}
