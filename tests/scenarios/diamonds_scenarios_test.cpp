// Diamond packs through the real binary: the diamonds_*.txt scripts next to this file.
#include <gtest/gtest.h>

#include <string>

#include "support/Scenario.h"

namespace {

using testscenario::At;
using testscenario::RunScript;

// Reads the integer field "i" only, so it serves counters and not the entries saved as text under
// "s". A key missing from the save comes back as -1, which keeps it apart from a counter saved as
// 0.
long Int(const testjson::Value& dump, const std::string& key) {
    return dump["store"].has(key) ? static_cast<long>(dump["store"][key]["i"].num()) : -1;
}

TEST(DiamondsScenario, ACancelledPurchaseCreditsNothingAndACompletedOneSurvivesAKillOnce) {
    const auto dumps = RunScript("diamonds_purchase.txt");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(Int(dumps[0], "jewel"), 168);
    // Counted and not just found: the cancelled attempt must leave no report and the completed one
    // exactly one.
    int reports = 0;
    for (const auto& e : dumps[0]["events"].arr())
        if (e["name"].str() == "af_purchase") {
            ++reports;
            EXPECT_EQ(e["to"].str(), "attribution");
            EXPECT_EQ(e["params"]["af_content_id"].str(), "3");
            EXPECT_EQ(e["params"]["af_revenue"].str(), "168");
            EXPECT_EQ(e["params"]["af_quantity"].str(), "11.99");
        }
    EXPECT_EQ(reports, 1);

    // The daily pack: 100 more, a day of boost, and after a restart the same day still locked.
    EXPECT_EQ(Int(dumps[1], "jewel"), 268);
    EXPECT_EQ(dumps[1]["store"]["todayAwards"]["s"].str(), "20240305");
    // A day is 86400 s, so the boost may have run for less than ten seconds when the dump is
    // taken.
    EXPECT_GT(Int(dumps[1], "slidertime"), 86390);
    const auto* today = At(dumps[1], "Canvas/HMIALL/IAPManage(Clone)/all/today/iapButton");
    ASSERT_NE(today, nullptr);
    EXPECT_FALSE((*today)["interactable"].boolean());
}

// Runs the binary directly because a failing exit is the expected result here: status 2, with the
// script line named on stderr.
TEST(DiamondsScenario, ACancellationWithNothingWaitingIsAScriptError) {
    const std::string script = std::string(SKYHANGAR_SOURCE_DIR) + "/tests/scenarios/diamonds_not_waiting.txt";
    const auto r = testrun::Run("run '" + script + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 4: no purchase of 'IAP2' is waiting"), std::string::npos) << r.err;
}

}  // namespace
