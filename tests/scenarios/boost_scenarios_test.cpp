// The speed boost through the real binary: the boost_*.txt scripts in tests/scenarios, their JSON
// lines checked as a player (or an outside check) would see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Scenario.h"

namespace {

using testscenario::At;
using testscenario::RunScript;
using testscenario::Saved;
using testscenario::Shown;
using testscenario::TextAt;

const std::string kRate = "Canvas/BG/TopBar/MoneySecText";
const std::string kPanel = "Canvas/HMIALL/SpeedxxBG(Clone)/SpeedxxPanel/";
const std::string kOverlay = "Canvas/HMIALL/Speedxxblackbg(Clone)";

double Int(const testjson::Value& dump, const std::string& key) { return dump["store"][key]["i"].num(); }

// The "speedxx" actions of a dump, as "key=value".
std::vector<std::string> SpeedActions(const testjson::Value& dump) {
    std::vector<std::string> out;
    for (const auto& e : dump["events"].arr()) {
        if (e["to"].str() != "analytics" || e["name"].str() != "android5_speedxx") continue;
        for (const auto& [k, v] : e["params"].obj()) out.push_back(k + "=" + v.str());
    }
    return out;
}

}  // namespace

TEST(BoostScenario, ABoostedLevel1AirplaneLapsTwiceAsOftenAndFliesOnAtItsPaceAfterwards) {
    const auto d = RunScript("boost_laps.txt");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(TextAt(d[0], kRate), "8/s");  // 4/s doubled
    // 25.5 s boosted since the launch: eight laps of 3.125 s (four at 6.25 s unboosted).
    EXPECT_EQ(Saved(d[1], "curmoney"), "700");
    EXPECT_EQ(TextAt(d[1], kRate), "8/s");
    // The boost ran out at 30 s: 9.1 boosted laps, then 4.3 at 6.25 s; 13 finishes in all.
    EXPECT_EQ(Saved(d[2], "curmoney"), "825");
    EXPECT_EQ(Int(d[2], "slidertime"), 0);
    EXPECT_EQ(TextAt(d[2], kRate), "4/s");
}

TEST(BoostScenario, BuyAdvertisementOverlayAndASecondLook) {
    const auto d = RunScript("boost_panel.txt");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(TextAt(d[0], kPanel + "SpeedxxTime"), "00:00");
    EXPECT_TRUE((*At(d[0], kPanel + "SpeedxxBuy"))["interactable"].boolean());
    ASSERT_TRUE(Shown(d[0], kPanel + "SpeedAds"));

    EXPECT_EQ(Int(d[1], "jewel"), 1);
    EXPECT_EQ(Int(d[1], "slidertime"), 150);
    EXPECT_EQ(TextAt(d[1], kPanel + "SpeedxxTime"), "02:30");
    EXPECT_FALSE((*At(d[1], kPanel + "SpeedxxBuy"))["interactable"].boolean());  // 1 diamond left

    EXPECT_EQ(Int(d[2], "slidertime"), 300);
    EXPECT_EQ(Int(d[2], "speedxxadscount"), 1);
    EXPECT_EQ(Saved(d[2], "tasktodayads"), "20240101");
    EXPECT_EQ(SpeedActions(d[2]), (std::vector<std::string>{"open=", "buy=", "ads="}));

    EXPECT_FALSE(Shown(d[3], "Canvas/HMIALL/SpeedxxBG(Clone)"));
    EXPECT_EQ(TextAt(d[3], kOverlay + "/SpeedxxblackbgTime"), "05:00");

    // Reopened: the overlay went with the tap; no advertisement has filled yet, so no button.
    EXPECT_FALSE(Shown(d[4], kOverlay));
    EXPECT_EQ(TextAt(d[4], kPanel + "SpeedxxTime"), "05:00");
    EXPECT_FALSE(Shown(d[4], kPanel + "SpeedAds"));
}
