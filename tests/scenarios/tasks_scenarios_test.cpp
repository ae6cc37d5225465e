// Tasks through the real binary: the tasks_*.txt scripts next to this file.
#include <gtest/gtest.h>

#include <string>

#include "support/Scenario.h"

namespace {

using testscenario::RunScript;
using testscenario::Shown;
using testscenario::TextAt;

// Follows one achievement row from ready to collected to restarted, reading the row's texts from
// the scene and its tier and counts from the save. A second test checks a script that is meant to
// fail.
const std::string kRow3 = "Canvas/HMIALL/TaskBG(Clone)/TaskPanel/TaskAchievementsViewport/ACHIEVEMENTStask/TaskGird3/RowView";
const std::string kBadge = "Canvas/BG/TaskButton/TaskIconthrob";

// Gives -1 for a key never saved, which keeps it apart from a saved 0.
long Int(const testjson::Value& dump, const std::string& key) {
    return dump["store"].has(key) ? static_cast<long>(dump["store"][key]["i"].num()) : -1;
}

TEST(TasksScenario, ARowCollectedWithThePanelOpenMovesOnAndItsDiamondsFlyWhenItCloses) {
    const auto dumps = RunScript("tasks_rows.txt");
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_TRUE(Shown(dumps[0], kBadge));
    EXPECT_EQ(TextAt(dumps[0], kRow3 + "/TaskGird3Bar/TaskGird3BarText"), "5/5");
    EXPECT_EQ(TextAt(dumps[0], kRow3 + "/zuanshi/Text"), "+1");
    EXPECT_TRUE(Shown(dumps[0], kRow3 + "/TaskGird3Get"));

    EXPECT_EQ(Int(dumps[1], "jewel"), 1);
    EXPECT_EQ(Int(dumps[1], "TASKgearstaskAirplaneLevel3"), 1);
    // Collecting moves the row to its next tier: the target goes from 5 to 10 and the reward from
    // +1 to +2. With 7 of 10 reached, the collect button and the badge must go.
    EXPECT_EQ(TextAt(dumps[1], kRow3 + "/TaskGird3Bar/TaskGird3BarText"), "7/10");
    EXPECT_EQ(TextAt(dumps[1], kRow3 + "/TaskGird3Text"), "Own 10 airplanes of level 3");
    EXPECT_EQ(TextAt(dumps[1], kRow3 + "/zuanshi/Text"), "+2");
    EXPECT_FALSE(Shown(dumps[1], kRow3 + "/TaskGird3Get"));
    EXPECT_FALSE(Shown(dumps[1], kBadge));
    // Counts only events that carry this row's key with the tier just collected, so a second claim
    // of the same tier would make it 2.
    int claims = 0;
    for (const auto& e : dumps[1]["events"].arr())
        if (e["name"].str() == "Task" && e["params"].has("taskAirplaneLevel_3"))
            claims += e["params"]["taskAirplaneLevel_3"].str() == "unmber_5" ? 1 : 0;
    EXPECT_EQ(claims, 1);
    // While the panel was open the flight waited hidden; closed, it plays, then goes.
    EXPECT_FALSE(Shown(dumps[1], "Canvas/SpecialEffect(Clone)"));
    EXPECT_TRUE(Shown(dumps[2], "Canvas/SpecialEffect(Clone)"));
    EXPECT_FALSE(Shown(dumps[3], "Canvas/SpecialEffect(Clone)"));

    // After the merge and a restart: the tier stays collected and both counts are kept.
    EXPECT_EQ(Int(dumps[4], "TASKgearstaskAirplaneLevel3"), 1);
    // The merge adds a level-4 airplane and takes nothing from the level-3 count, which stays at
    // 7.
    EXPECT_EQ(Int(dumps[4], "taskAirlpaneNumber3"), 7);
    EXPECT_EQ(Int(dumps[4], "taskAirlpaneNumber4"), 1);
    EXPECT_EQ(TextAt(dumps[4], kRow3 + "/TaskGird3Bar/TaskGird3BarText"), "7/10");
}

TEST(TasksScenario, AClosedPanelsButtonsAreOffTheScreen) {
    const std::string script = std::string(SKYHANGAR_SOURCE_DIR) + "/tests/scenarios/tasks_off_screen.txt";
    // Run directly, since the expected result here is a failure: exit status 2 and an error naming
    // the script line and the object. The quotes keep a path with spaces in one piece.
    const auto r = testrun::Run("run '" + script + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 4: 'TaskGird3Get' is off the screen"), std::string::npos) << r.err;
}

}  // namespace
