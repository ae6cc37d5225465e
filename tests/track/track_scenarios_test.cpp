// The track through the real binary: the track_*.txt scripts in tests/scenarios, their JSON lines
// checked as a player (or an outside check) would see them.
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

// The "Drag" actions of a dump: key and value of each.
std::vector<std::pair<std::string, std::string>> Drags(const testjson::Value& dump) {
    // Pairs stay in log order and repeats are kept, so a test that compares the whole list also
    // fails on an extra or missing drag.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : dump["events"].arr()) {
        // The event must match in both destination and name, which keeps other analytics entries
        // out of the result.
        if (e["to"].str() != "analytics" || e["name"].str() != "android5_Drag") continue;
        // An event with several parameters gives one pair for each, so the list can be longer than
        // the number of drags.
        for (const auto& [k, v] : e["params"].obj()) out.emplace_back(k, v.str());
    }
    return out;
}

const std::string kLabel = "Canvas/BG/TrackFinish/moneypoint/TrackDestMoney(Clone)";
const std::string kCount = "Canvas/BG/Trackorigin/AtmostAirplane";
const std::string kRate = "Canvas/BG/TopBar/MoneySecText";
const std::string kPlane1 = "Canvas/BG/HangarArea/Grid1/airplane(Clone)/airplaneOneself";

}  // namespace

TEST(TrackScenario, ALapPays25ForLevel1And62856ForLevel12) {
    const auto d = RunScript("track_lap_income.txt");
    // The assertion ends the test here if a dump is missing, before d[2] is indexed below.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(Saved(d[0], "curmoney"), "500");  // the scene's starting balance, saved at once
    EXPECT_EQ(Saved(d[1], "curmoney"), "525");
    EXPECT_EQ(Saved(d[1], "curmoneyAll"), "525");
    EXPECT_EQ(TextAt(d[1], kLabel), "+25");
    EXPECT_EQ(TextAt(d[1], kRate), "4/s");
    // 525 + 62856 = 63381: between these two dumps only the level 12 lap has paid.
    EXPECT_EQ(Saved(d[2], "curmoney"), "63381");
    EXPECT_EQ(TextAt(d[2], kLabel), "+62,856");
    // The rate is one lap's pay over its time, 62856 / 4.05 s = 15520, with nothing left of the
    // 4/s shown before.
    EXPECT_EQ(TextAt(d[2], kRate), "15,520/s");
}

// The lap figure is 6.25 x 1.5 x 1000 = 9375; times 4 that is 37500, and dropping three digits
// leaves 37, so the half is cut off, not rounded up.
TEST(TrackScenario, ALevel1LapAtMultiplier1Point5Pays37) {
    const auto d = RunScript("track_lap_income_boosted.txt");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(Saved(d[1], "curmoney"), "537");
    EXPECT_EQ(TextAt(d[1], kLabel), "+37");
}

TEST(TrackScenario, LapsKeepPayingOverMinutes) {
    const auto d = RunScript("track_minutes.txt");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(Saved(d[0], "curmoney"), "1700");  // 500 + 48 laps of 25
    // Still marked as flying after all those laps: a payment does not end the flight.
    EXPECT_EQ(Saved(d[0], "GirdGrid1"), "1/True");
}

TEST(TrackScenario, LaunchesAndRecallsMoveTheRateAndTheCount) {
    const auto d = RunScript("track_runway.txt");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(TextAt(d[0], kCount), "3/18");
    EXPECT_EQ(TextAt(d[0], kRate), "108/s");  // 4 + 85 + 19
    EXPECT_EQ(TextAt(d[1], kCount), "4/18");
    // The launched level 2 airplane adds 9 to the 108.
    EXPECT_EQ(TextAt(d[1], kRate), "117/s");
    EXPECT_EQ(Drags(d[1]), (std::vector<std::pair<std::string, std::string>>{{"airplane2", "-> move"}}));
    EXPECT_EQ(TextAt(d[2], kCount), "3/18");
    // The recalled level 5 airplane takes its 85 with it: 117 - 85 = 32.
    EXPECT_EQ(TextAt(d[2], kRate), "32/s");
    EXPECT_EQ(Saved(d[2], "GirdGrid2"), "5/False");
    EXPECT_EQ(Saved(d[2], "GirdGrid4"), "2/True");
}

TEST(TrackScenario, AFullRunwayRefusesALaunch) {
    const auto d = RunScript("track_runway_full.txt");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(TextAt(d[0], kCount), "1/1");
    // A refused drag is logged too, with a value of its own in place of "-> move".
    EXPECT_EQ(Drags(d[1]), (std::vector<std::pair<std::string, std::string>>{{"airplane2", "-> Trackorigin_max"}}));
    // The refused airplane's record stays unlaunched, and the count and rate below do not move.
    EXPECT_EQ(Saved(d[1], "GirdGrid2"), "2/False");
    EXPECT_EQ(TextAt(d[1], kCount), "1/1");
    EXPECT_EQ(TextAt(d[1], kRate), "4/s");
}

// At normal speed the lap takes 5 s, so 2.3 s after the launch the balance would still be 500; the
// early payment is what proves the speed-up.
TEST(TrackScenario, ATapBoostShowsAndSpeedsTheAirplaneFor1Point5Seconds) {
    const auto d = RunScript("track_tap_boost.txt");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NE(At(d[0], kPlane1 + "/tuoweishader2"), nullptr);
    EXPECT_NE(At(d[0], kPlane1 + "/onclickpartsym"), nullptr);
    EXPECT_EQ(At(d[0], kPlane1 + "/tuoweishader1"), nullptr);
    // 2.3 s after the launch: boosted, it has already paid its 425 (5 s a lap x 85/s).
    EXPECT_EQ(Saved(d[1], "curmoney"), "925");
    // The swap is undone once the boost ends: both boost objects are gone and tuoweishader1 is
    // back.
    EXPECT_EQ(At(d[2], kPlane1 + "/tuoweishader2"), nullptr);
    EXPECT_EQ(At(d[2], kPlane1 + "/onclickpartsym"), nullptr);
    EXPECT_NE(At(d[2], kPlane1 + "/tuoweishader1"), nullptr);
}
