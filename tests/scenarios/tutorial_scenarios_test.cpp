// The tutorial through the real binary: the tutorial_*.txt scripts next to this file, played as a new
// player would, their JSON lines checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Scenario.h"

namespace {

using testscenario::RunScript;
using testscenario::Saved;
using testscenario::Shown;

const std::string kRoot = "Canvas/ProcessGuidance";
const std::string kSpot2 = kRoot + "/GuidanceCircle2";
const std::string kFinger = kRoot + "/GuidancePointer/GuidanceFinger";
std::string BoxIn(int slot) { return "Canvas/BG/HangarArea/Grid" + std::to_string(slot) + "/Box(Clone)"; }
std::string PlaneIn(int slot) { return "Canvas/BG/HangarArea/Grid" + std::to_string(slot) + "/airplane(Clone)/airplaneOneself"; }

// The steps the action log reports in a dump, by their one key ("GuidanceOne" ...).
std::vector<std::string> Steps(const testjson::Value& dump) {
    std::vector<std::string> out;
    for (const auto& e : dump["events"].arr())
        if (e["to"].str() == "analytics" && e["name"].str() == "android5_Guidance")
            for (const auto& [k, v] : e["params"].obj()) out.push_back(k);
    return out;
}
bool Reported(const testjson::Value& dump, const std::string& name) {
    for (const auto& e : dump["events"].arr())
        if (e["name"].str() == name) return true;
    return false;
}

TEST(TutorialScenario, ANewPlayerPlaysTheFourStepsAndTheSaveEndsAtTheLastRecord) {
    const auto d = RunScript("tutorial_first_run.txt");
    ASSERT_EQ(d.size(), 6u);

    // Step one, as the start page goes: dim, both spotlights, ring and finger.
    EXPECT_EQ(Saved(d[0], "GuidanceType"), "GuidanceOne/1");
    EXPECT_EQ(Steps(d[0]), (std::vector<std::string>{"GuidanceOne"}));
    for (const std::string& o : {kRoot, kRoot + "/GuidanceCircle", kSpot2, kFinger, kRoot + "/GuidancePointer/GuidanceRing"})
        EXPECT_TRUE(Shown(d[0], o)) << o;
    // Forty seconds on, no gift box has come.
    EXPECT_EQ(Saved(d[1], "GuidanceType"), "GuidanceOne/1");
    EXPECT_FALSE(d[1]["store"].has("firstBoxads"));

    // Step two: the airplane flies, the tutorial's box stands in the second slot.
    EXPECT_EQ(Saved(d[2], "GuidanceType"), "GuidanceTwo/1");
    EXPECT_EQ(Saved(d[2], "GirdGrid1"), "1/True");
    EXPECT_EQ(Steps(d[2]), (std::vector<std::string>{"GuidanceTwo"}));
    EXPECT_TRUE(Shown(d[2], BoxIn(2)));
    EXPECT_FALSE(Shown(d[2], kSpot2));

    // The buying step, logged as the third.
    EXPECT_EQ(Saved(d[3], "GuidanceType"), "GuidanceFour/1");
    EXPECT_EQ(Steps(d[3]), (std::vector<std::string>{"GuidanceThree"}));
    EXPECT_FALSE(Shown(d[3], BoxIn(2)));
    EXPECT_TRUE(Shown(d[3], PlaneIn(2)));

    // The merge step, logged as the fourth, on the opened airplane and the bought one.
    EXPECT_EQ(Saved(d[4], "GuidanceType"), "GuidanceThree/1");
    EXPECT_EQ(Steps(d[4]), (std::vector<std::string>{"GuidanceFour"}));
    EXPECT_TRUE(Reported(d[4], "android5_MaininterfaceShop"));
    EXPECT_EQ(Saved(d[4], "GirdGrid3"), "1/False");
    EXPECT_TRUE(Shown(d[4], kSpot2));

    // Over: nothing covers the screen, the merge raised the player's level.
    EXPECT_EQ(Saved(d[5], "GuidanceType"), "GuidanceThree/0");
    EXPECT_FALSE(Shown(d[5], kRoot));
    EXPECT_EQ(Saved(d[5], "GirdGrid3"), "2/False");
    EXPECT_EQ(d[5]["store"]["level"]["i"].num(), 2);
    EXPECT_TRUE(Steps(d[5]).empty());
}

TEST(TutorialScenario, RestartsResumeTheStepAndAMissingBoxIsDroppedAgain) {
    const auto d = RunScript("tutorial_resume.txt");
    ASSERT_EQ(d.size(), 6u);
    // Killed with the box unopened: its airplane is saved in the second slot.
    EXPECT_EQ(Saved(d[0], "GuidanceType"), "GuidanceTwo/1");
    EXPECT_EQ(Saved(d[0], "GirdGrid2"), "1/False");
    // Back: step two came and stepped aside, the plain airplane is gone.
    EXPECT_FALSE(Shown(d[1], kRoot));
    EXPECT_FALSE(Shown(d[1], PlaneIn(2)));
    EXPECT_FALSE(Shown(d[1], BoxIn(2)));
    // A new box falls, then step two is shown on it.
    EXPECT_TRUE(Shown(d[2], BoxIn(2)));
    EXPECT_FALSE(Shown(d[2], kRoot));
    EXPECT_EQ(Saved(d[2], "GirdGrid2"), "1/False");
    EXPECT_TRUE(Shown(d[3], kRoot));
    EXPECT_TRUE(Shown(d[3], BoxIn(2)));
    EXPECT_EQ(Saved(d[3], "GuidanceType"), "GuidanceTwo/1");
    // Time away with the airplane flying: no offline panel over the tutorial, nothing collected.
    EXPECT_FALSE(Shown(d[4], "Canvas/HMIALL/OffLineTime(Clone)"));
    EXPECT_TRUE(Shown(d[4], kRoot));
    // Killed in the buying step: it comes back.
    EXPECT_EQ(Saved(d[5], "GuidanceType"), "GuidanceFour/1");
    EXPECT_TRUE(Shown(d[5], kRoot));
    EXPECT_EQ(Steps(d[5]), (std::vector<std::string>{"GuidanceThree", "GuidanceThree"}));
}

TEST(TutorialScenario, TheMergeStepWithNothingToMergeCountsAsDone) {
    const auto d = RunScript("tutorial_no_pair.txt");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(Saved(d[0], "GuidanceType"), "GuidanceThree/0");
    EXPECT_FALSE(Shown(d[0], kRoot));
    EXPECT_TRUE(Steps(d[0]).empty());
}

}  // namespace
