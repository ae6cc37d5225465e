// The ranking through the real binary: the ranking_*.txt scripts in tests/scenarios, their JSON lines
// read as a player (or an outside check) would see them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/Scenario.h"

namespace {

using testscenario::RunScript;
using testscenario::Shown;
using testscenario::SpriteAt;
using testscenario::TextAt;

// Both are full paths in the dumped scene. The place text stands outside the panel, so it can be
// read while the panel is hidden.
const std::string kPanel = "Canvas/HMIALL/RankingListBG(Clone)";
const std::string kPlace = "Canvas/BG/RankingPlace/RankingPlaceText";

// The place counts from 1, and the row's name comes twice in the path: RowPart(4, "Place") ends in
// RankingRow4/RowView/RankingRow4Place.
std::string RowPart(int place, const std::string& part) {
    const std::string row = "RankingRow" + std::to_string(place);
    return kPanel + "/RankingPanel/RankingViewport/RankingCount/" + row + "/RowView/" + row + part;
}

// The saved rival keys of a dump's store, with their texts.
std::map<std::string, std::string> Rivals(const testjson::Value& dump) {
    std::map<std::string, std::string> keys;
    // A rival's key begins with its index, so the match is on a part inside the key.
    for (const auto& [key, value] : dump["store"].obj())
        if (key.find("Otherplayer") != std::string::npos) keys[key] = value["s"].str();
    return keys;
}

// The dump's "Ranking" actions: where each went and its one parameter, which has no value.
std::vector<std::string> Ranking(const testjson::Value& dump) {
    std::vector<std::string> out;
    for (const auto& e : dump["events"].arr()) {
        const std::string name = e["name"].str();
        // Either name is taken and then dropped; entries are told apart by where they went.
        if (name != "Ranking" && name != "android5_Ranking") continue;
        // A parameter with a value would read "open=value" and fail the comparison, so the tests
        // also hold the values empty.
        for (const auto& [key, value] : e["params"].obj())
            out.push_back(e["to"].str() + " " + key + (value.str().empty() ? "" : "=" + value.str()));
    }
    return out;
}

}  // namespace

TEST(RankingScenario, TheFirstRunSavesTheRivalsOnceAndThePlaceShowsFromTheFirstSecond) {
    const auto d = RunScript("ranking_first_run.txt");
    ASSERT_EQ(d.size(), 5u);
    const auto first = Rivals(d[0]);
    EXPECT_EQ(first.size(), 3000u);
    EXPECT_TRUE(Shown(d[0], kPanel));  // behind the start page
    EXPECT_EQ(TextAt(d[0], kPlace), "1001");
    EXPECT_FALSE(Shown(d[1], kPanel));
    EXPECT_EQ(TextAt(d[1], kPlace), "1001");
    // Whole maps are compared, so one rewritten name, level or progress would fail here.
    EXPECT_EQ(Rivals(d[2]), first);

    const auto& open = d[3];
    EXPECT_TRUE(Shown(open, kPanel));
    EXPECT_EQ(SpriteAt(open, RowPart(1, "Medal")), "ui/medal_gold");
    EXPECT_EQ(SpriteAt(open, RowPart(2, "Medal")), "ui/medal_silver");
    EXPECT_EQ(SpriteAt(open, RowPart(3, "Medal")), "ui/medal_bronze");
    EXPECT_FALSE(Shown(open, RowPart(1, "Place")));
    EXPECT_FALSE(Shown(open, RowPart(4, "Medal")));
    EXPECT_EQ(TextAt(open, RowPart(4, "Place")), "4");
    EXPECT_EQ(TextAt(open, RowPart(1, "Level")), "Lv. 60");
    EXPECT_EQ(TextAt(open, RowPart(1, "Name")).substr(0, 4), "User");
    const std::string own = kPanel + "/RankingPanel/RankingOwnRow/RankingOwn";
    EXPECT_EQ(TextAt(open, own + "Place"), "1001");
    EXPECT_FALSE(Shown(open, own + "Medal"));
    // The script's player has no name fixed here, so the top bar's text serves as the reference.
    EXPECT_EQ(TextAt(open, own + "Name"), TextAt(open, "Canvas/BG/TopBar/PlayerNameText"));
    EXPECT_EQ(TextAt(open, own + "Level"), "Lv. 1");
    // Rows scrolled out of the list are not in sight.
    EXPECT_TRUE(Shown(open, RowPart(7, "Name")));
    EXPECT_FALSE(Shown(open, RowPart(8, "Name")));
    EXPECT_EQ(Ranking(open), (std::vector<std::string>{"analytics open", "attribution open"}));

    EXPECT_FALSE(Shown(d[4], kPanel));
    // Only the closing is listed, though the opening came earlier: a dump holds the events since
    // the one before it.
    EXPECT_EQ(Ranking(d[4]), (std::vector<std::string>{"analytics turnoff", "attribution turnoff"}));
}

TEST(RankingScenario, TheRivalsGainLevelsAtAShowingAfter600sAndNotBefore) {
    const auto d = RunScript("ranking_pass.txt");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_LT(d[1]["t"].num(), 600);
    EXPECT_GT(d[2]["t"].num(), 600);
    EXPECT_EQ(TextAt(d[0], RowPart(1, "Level")), "Lv. 60");
    EXPECT_EQ(TextAt(d[1], RowPart(1, "Level")), "Lv. 60");
    // Each level 60 rival rises on 3 draws of 10, and one pass adds one level at most, so a single
    // riser puts 61 on top.
    EXPECT_EQ(TextAt(d[2], RowPart(1, "Level")), "Lv. 61");
}
