// Drops on the runway through the real binary: the runway_*.txt and track_runway_*.txt scripts next
// to this file.
#include <gtest/gtest.h>

#include <string>

#include "support/Scenario.h"

namespace {

using testscenario::RunScript;

// Plays one script and reads its single dump for the saved slot records and the logged drags; a
// key that was never saved reads as "<absent>".
std::string Saved(const testjson::Value& dump, const std::string& key) {
    return dump["store"].has(key) ? dump["store"][key]["s"].str() : "<absent>";
}

}  // namespace

TEST(RunwayScenario, ADropOnTheRunwayUnderThePassingFlyerLaunchesTheAirplane) {
    const auto d = RunScript("track_runway_under_flyers.txt");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(Saved(d[0], "GirdGrid1"), "1/True");
    EXPECT_EQ(Saved(d[0], "GirdGrid2"), "2/True");
    // Counts the drags and also fixes their order: the first must name airplane1, the second
    // airplane2. The final count of 2 catches a loop that matched nothing.
    int launches = 0;
    for (const auto& e : d[0]["events"].arr())
        if (e["to"].str() == "analytics" && e["name"].str() == "android5_Drag") {
            const std::string key = launches == 0 ? "airplane1" : "airplane2";
            EXPECT_EQ(e["params"][key].str(), "-> move");
            ++launches;
        }
    EXPECT_EQ(launches, 2);
}
