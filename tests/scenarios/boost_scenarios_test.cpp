// The speed boost and the lucky wheel through the real binary: the boost_*.txt and wheel_*.txt scripts in tests/scenarios, their JSON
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
using testscenario::SpriteAt;
using testscenario::TextAt;

const std::string kRate = "Canvas/BG/TopBar/MoneySecText";
const std::string kPanel = "Canvas/HMIALL/SpeedxxBG(Clone)/SpeedxxPanel/";
const std::string kOverlay = "Canvas/HMIALL/Speedxxblackbg(Clone)";

double Int(const testjson::Value& dump, const std::string& key) { return dump["store"][key]["i"].num(); }

// The actions of a dump named `name`, as "key=value".
std::vector<std::string> Actions(const testjson::Value& dump, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : dump["events"].arr()) {
        if (e["to"].str() != "analytics" || e["name"].str() != name) continue;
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
    EXPECT_EQ(Actions(d[2], "android5_speedxx"), (std::vector<std::string>{"open=", "buy=", "ads="}));

    EXPECT_FALSE(Shown(d[3], "Canvas/HMIALL/SpeedxxBG(Clone)"));
    EXPECT_EQ(TextAt(d[3], kOverlay + "/SpeedxxblackbgTime"), "05:00");

    // Reopened: the overlay went with the tap; no advertisement has filled yet, so no button.
    EXPECT_FALSE(Shown(d[4], kOverlay));
    EXPECT_EQ(TextAt(d[4], kPanel + "SpeedxxTime"), "05:00");
    EXPECT_FALSE(Shown(d[4], kPanel + "SpeedAds"));
}

TEST(WheelScenario, ASpinForSixDiamondsRefusesClosingAndPaysWhereItStops) {
    const auto d = RunScript("wheel_spin.txt");
    ASSERT_EQ(d.size(), 4u);
    const std::string wheel = "Canvas/HMIALL/BigDialBG(Clone)";
    const std::string cells = wheel + "/BigDialPanel/BigDialZhuanpan/";
    ASSERT_TRUE(Shown(d[0], wheel));
    EXPECT_EQ(SpriteAt(d[0], cells + "BigDiaGird1"), "ui/dial_cell_lit");  // under the pointer at rest
    EXPECT_EQ(SpriteAt(d[0], cells + "BigDiaGird2"), "ui/dial_cell");

    EXPECT_EQ(Int(d[1], "jewel"), 7);
    EXPECT_EQ(d[1]["popup"].str(), "The wheel is still turning");
    EXPECT_EQ(Actions(d[1], "android5_BigDial"),
              (std::vector<std::string>{"bigDial=Open", "buybutton=yes", "turnoff=Is the rotation"}));

    // Seed 1 stops on one of the two 20-diamond cells (which one depends on every random draw
    // before the spin); the tap on GO meanwhile was refused (with six diamonds or more: below six a
    // tap is refused before anything is logged).
    EXPECT_EQ(Actions(d[2], "android5_BigDial"), (std::vector<std::string>{"buybutton=Is the rotation"}));
    std::vector<std::string> lit;
    for (int cell = 1; cell <= 8; ++cell)
        if (SpriteAt(d[2], cells + "BigDiaGird" + std::to_string(cell)) == "ui/dial_cell_lit")
            lit.push_back("BigDiaGird" + std::to_string(cell));
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_TRUE(lit[0] == "BigDiaGird2" || lit[0] == "BigDiaGird7") << lit[0];
    EXPECT_EQ(d[2]["popup"].str(), "You won diamonds!");
    EXPECT_EQ(Int(d[2], "jewel"), 27);
    EXPECT_EQ(Int(d[2], "BigDialSpin"), 0);

    EXPECT_FALSE(Shown(d[3], wheel));
    EXPECT_EQ(Actions(d[3], "android5_BigDial"), (std::vector<std::string>{"turnoff=now"}));
}
