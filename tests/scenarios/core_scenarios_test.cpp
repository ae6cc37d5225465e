// The game core through the real binary: the scripts next to this file, their JSON lines checked.
#include <gtest/gtest.h>

#include <string>

#include "support/Scenario.h"

namespace {

using testscenario::RunScript;
using testscenario::Shown;

// The text of the shown object at `path`, "<no text>" without one, "<hidden>" when it is not shown.
std::string TextAt(const testjson::Value& dump, const std::string& path) {
    const std::string t = testscenario::TextAt(dump, path);
    return t == "<none>" ? "<no text>" : t;
}

const std::string kMoney = "Canvas/BG/TopBar/MoneyBar/MoneyDisplay/";

}  // namespace

TEST(CoreScenario, FirstRunSavesTheNameShowsTheBalanceAndReportsTheFirstBox) {
    const auto dumps = RunScript("core_first_run.txt", "--debug");
    ASSERT_EQ(dumps.size(), 4u);

    const auto& boot = dumps[0];
    const std::string name = boot["store"]["playerName"]["s"].str();
    EXPECT_EQ(name, "User1674259200");
    EXPECT_FALSE(boot["store"].has("firstBoxads"));
    EXPECT_TRUE(boot["popup"].isNull());
    EXPECT_EQ(TextAt(boot, kMoney + "baiText"), "5");
    EXPECT_EQ(TextAt(boot, kMoney + "shiText"), "0");
    EXPECT_EQ(TextAt(boot, kMoney + "geText"), "0");
    EXPECT_FALSE(Shown(boot, kMoney + "qianText"));
    EXPECT_FALSE(Shown(boot, kMoney + "douhao"));
    EXPECT_EQ(TextAt(boot, "Canvas/BG/TopBar/PlayerNameText"), name);
    EXPECT_TRUE(Shown(boot, "Canvas/BG/DebugButton"));
    EXPECT_FALSE(Shown(boot, "Canvas/BG/DebugPanel"));
    EXPECT_FALSE(Shown(boot, "Canvas/SoundPlayer"));

    const auto& box = dumps[1];
    EXPECT_EQ(box["store"]["firstBoxads"]["i"].num(), 1);
    const auto& events = box["events"].arr();
    std::vector<std::pair<std::string, std::string>> firstGame;
    // The box's action has a leading space; the start page's "First Game" of the launch is another one.
    for (const auto& e : events)
        if (e["name"].str().find(" First Game") != std::string::npos) {
            firstGame.emplace_back(e["to"].str(), e["name"].str());
            EXPECT_TRUE(e["params"].isNull());
        }
    EXPECT_EQ(firstGame, (std::vector<std::pair<std::string, std::string>>{{"analytics", "android5_ First Game"},
                                                                            {"attribution", " First Game"}}));
    bool logged = false;
    for (const auto& l : box["log"].arr()) logged |= l.str() == "first game =>box";
    EXPECT_TRUE(logged);

    EXPECT_TRUE(Shown(dumps[2], "Canvas/BG/DebugPanel"));

    // After the restart the save is the same game: same name, no second first box.
    const auto& later = dumps[3];
    EXPECT_EQ(later["store"]["playerName"]["s"].str(), name);
    for (const auto& e : later["events"].arr()) EXPECT_EQ(e["name"].str().find("First Game"), std::string::npos);
}

TEST(CoreScenario, ASavedGameLoadsIntoTheTopBarAndAnOversizedBalanceIsSavedAsTheCap) {
    const auto dumps = RunScript("core_saved_state.txt");
    ASSERT_EQ(dumps.size(), 1u);
    const auto& d = dumps[0];
    EXPECT_EQ(d["store"]["curmoney"]["s"].str(), "999999" + std::string(18, '0'));
    EXPECT_EQ(d["store"]["curmoneyAll"]["s"].str(), "2000000");
    EXPECT_EQ(d["store"]["playerName"]["s"].str(), "Ace");
    std::string shown;
    for (const char* label : {"shiwanText", "wanText", "qianText", "douhao", "baiText", "shiText", "geText", "units"})
        if (Shown(d, kMoney + label)) shown += TextAt(d, kMoney + label);
    EXPECT_EQ(shown, "999,999cc");
    EXPECT_EQ(TextAt(d, "Canvas/BG/TopBar/JewelCounter/JewelText"), "12");
    EXPECT_EQ(TextAt(d, "Canvas/BG/TopBar/StarCounter/StarText"), "12,345K");
    EXPECT_EQ(TextAt(d, "Canvas/BG/TopBar/PlayerNameText"), "Ace");
    EXPECT_EQ(TextAt(d, "Canvas/BG/TopBar/EarningsText"), "x1.5");
    EXPECT_FALSE(Shown(d, "Canvas/BG/DebugButton"));  // a developers' tool: only with --debug
    EXPECT_TRUE(d["popup"].isNull());
}

TEST(CoreScenario, TheRunnerSpeaksEnglishUnlessAskedForChinese) {
    const auto english = RunScript("core_first_run.txt", "--debug");
    const auto chinese = RunScript("core_first_run.txt", "--debug --lang zh");
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(chinese.empty());
    EXPECT_EQ(TextAt(english[0], "Canvas/BG/ShopButton/ShopButtonText"), "Shop");
    EXPECT_EQ(TextAt(chinese[0], "Canvas/BG/ShopButton/ShopButtonText"), "商店");
    // The language the runner is told is the system's: nothing of it is saved.
    EXPECT_FALSE(chinese[0]["store"].has("language"));
}
