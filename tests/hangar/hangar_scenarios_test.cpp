// The hangar through the real binary: the hangar_*.txt scripts in tests/scenarios, their JSON lines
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
using testscenario::SpriteAt;
using testscenario::TextAt;

// A slot's saved record is keyed by the slot number and reads "level/flying": "12/True" is a
// flying level 12, "null/False" an open slot with nothing in it. A slot that has not been saved
// yet has no record at all, which shows as "<absent>". The spelling of the key belongs to the save
// format and must match it exactly.
std::string Slot(const testjson::Value& dump, int n) { return Saved(dump, "GirdGrid" + std::to_string(n)); }

// The action log's analytics side in a dump: (name, key, value) of each one-pair entry, without the
// launch's own actions (the return of the cold start and the start page's).
std::vector<std::vector<std::string>> Actions(const testjson::Value& dump) {
    // The rows hold what was logged since the dump before, not the whole session: in the moves
    // test the swap's dump no longer lists the earlier move. Expected lists therefore name the
    // actions of a single step.
    std::vector<std::vector<std::string>> out;
    for (const auto& e : dump["events"].arr()) {
        if (e["to"].str() != "analytics") continue;
        const std::string& name = e["name"].str();
        if (name == "android5_Back In The Game" || name == "android5_First Game" || name == "android5_GameStart") continue;
        std::vector<std::string> row{e["name"].str()};
        // An action logged without parameters becomes a row of its name alone. With parameters,
        // keys and values follow the name in turn, so a one-pair entry is a row of three strings.
        if (!e["params"].isNull())
            for (const auto& [k, v] : e["params"].obj()) {
                row.push_back(k);
                row.push_back(v.str());
            }
        out.push_back(row);
    }
    return out;
}

// A prefix, not a full path: the slot number is appended directly, so slot 3's airplane is found
// under Grid3/airplane(Clone).
const std::string kSlots = "Canvas/BG/HangarArea/Grid";
const std::string kBar = "Canvas/BG/AirplaneProgressbar";
const std::string kShowcase = "Canvas/HMIALL/TexiaoMaxairplane(Clone)";

}  // namespace

TEST(HangarScenario, SlotsRestoreFromTheirRecords) {
    const auto dumps = RunScript("hangar_restore.txt");
    ASSERT_EQ(dumps.size(), 2u);
    const auto& early = dumps[0];  // before the slots have read their records
    // The seeded records are still untouched here. Slot 5 has none, yet the second dump expects
    // "null/False" for it: restoring writes a record for an open slot even when it is empty.
    EXPECT_EQ(Slot(early, 2), "12/True");
    EXPECT_EQ(Slot(early, 5), "<absent>");

    const auto& d = dumps[1];
    EXPECT_EQ(Slot(d, 1), "12/False");
    EXPECT_EQ(SpriteAt(d, kSlots + "1/airplane(Clone)/airplaneOneself"), "qietu/Airplanes/12-1");
    // Flying: its record is kept, and it waits in its slot, shadow shown, for the runway to take it.
    EXPECT_EQ(Slot(d, 2), "12/True");
    // The picture tells the two states apart: a flying airplane uses the plain "12", a parked one
    // "12-1" as in slot 1, and the shadow is "12-2".
    EXPECT_EQ(SpriteAt(d, kSlots + "2/airplane(Clone)/airplaneOneself"), "qietu/Airplanes/12");
    EXPECT_EQ(SpriteAt(d, kSlots + "2/airplane(Clone)/airplaneShadow"), "qietu/Airplanes/12-2");
    EXPECT_EQ(Slot(d, 3), "7/False");
    EXPECT_EQ(SpriteAt(d, kSlots + "3/airplane(Clone)/airplaneOneself"), "qietu/Airplanes/7-1");
    // Both sides are checked, the record and the scene, because a slot saved as empty could still
    // show an airplane, or the other way round.
    for (int n : {4, 5, 6}) {
        EXPECT_EQ(Slot(d, n), "null/False") << n;
        EXPECT_EQ(At(d, kSlots + std::to_string(n) + "/airplane(Clone)"), nullptr) << n;
    }
    EXPECT_EQ(At(d, kSlots + "7"), nullptr);  // level 5 opens six slots
    // The flying level-12 airplane is back on the track, earning.
    EXPECT_EQ(TextAt(d, "Canvas/BG/TopBar/MoneySecText"), "15,520/s");
}

TEST(HangarScenario, MovingSwappingAndRecycling) {
    const auto dumps = RunScript("hangar_moves.txt");
    ASSERT_EQ(dumps.size(), 4u);
    const auto& moved = dumps[1];
    EXPECT_EQ(Slot(moved, 1), "null/False");
    EXPECT_EQ(Slot(moved, 4), "5/False");
    EXPECT_EQ(Actions(moved), (std::vector<std::vector<std::string>>{{"android5_Drag", "airplane5", "-> null grid"}}));

    // The log names the airplane that was in the target slot first and the dragged one after the
    // arrow. Here the level 9 leaves slot 2 for the level 5 in slot 4, which gives "airplane5" and
    // then "->9".
    const auto& swapped = dumps[2];
    EXPECT_EQ(Slot(swapped, 2), "5/False");
    EXPECT_EQ(Slot(swapped, 4), "9/False");
    EXPECT_EQ(Actions(swapped),
              (std::vector<std::vector<std::string>>{{"android5_Drag", "airplane5", "-> transposition ->9"}}));

    // Recycling a level 18 pays 1351000 into the current and the lifetime total alike. The
    // expected sums are therefore 1000 + 1351000 = 1352000 and 5000 + 1351000 = 1356000.
    const auto& recycled = dumps[3];
    EXPECT_EQ(Slot(recycled, 3), "null/False");
    EXPECT_EQ(Saved(recycled, "curmoney"), "1352000");
    EXPECT_EQ(Saved(recycled, "curmoneyAll"), "1356000");
    EXPECT_EQ(Actions(recycled),
              (std::vector<std::vector<std::string>>{{"android5_Drag", "airplane18", "-> DestoryAirplane"}}));
}

TEST(HangarScenario, TheBarFillsAndAMergeAtTheTopShowsTheNewAirplaneAndStartsItOver) {
    const auto dumps = RunScript("hangar_merge.txt");
    ASSERT_EQ(dumps.size(), 5u);
    // A level is worth twice the one below it, starting from 1, and the bar is full at two
    // airplanes of the highest level. With level 3 at the top that is 2 x 4 = 8, and one level 3
    // with two level 1s gives 4 + 1 + 1 = 6, or 75.0%.
    const auto& partial = dumps[0];
    EXPECT_EQ(TextAt(partial, kBar + "/ProgressText"), "75.0%");
    EXPECT_EQ((*At(partial, kBar))["value"].num(), 6);
    EXPECT_EQ((*At(partial, kBar))["max"].num(), 8);
    EXPECT_EQ(At(partial, kBar + "/ProgressGlow"), nullptr);
    EXPECT_EQ(SpriteAt(partial, kBar + "/MaxAirplaneImage"), "qietu/Airplanes/3-1");
    EXPECT_EQ(SpriteAt(partial, kBar + "/NextAirplaneImage"), "qietu/Airplanes/4-3");

    // The second level 3 brings the worth to 4 + 4 + 1 + 1 = 10 against 8. The text stops at
    // 100.0%, and the glow, which the previous dump does not show, appears.
    const auto& full = dumps[1];
    EXPECT_EQ(TextAt(full, kBar + "/ProgressText"), "100.0%");
    EXPECT_NE(At(full, kBar + "/ProgressGlow"), nullptr);

    const auto& merged = dumps[2];
    EXPECT_EQ(Slot(merged, 1), "null/False");
    EXPECT_EQ(Slot(merged, 4), "4/False");
    EXPECT_EQ(merged["store"]["maxAirplaneLevel"]["i"].num(), 4);
    // The second action carries the level of the two airplanes that merged, 3, although the saved
    // highest level is already 4. The "lv" value is the player's level, a separate number.
    EXPECT_EQ(Actions(merged), (std::vector<std::vector<std::string>>{{"android5_Drag", "airplane3", "-> synthesis"},
                                                                      {"android5_MaxAirplane", "MaxAirplane :3", "lv :3"}}));
    EXPECT_EQ(TextAt(merged, kShowcase + "/MaxairplanePanel/MaxairplaneSpeed"), "40/s");
    EXPECT_EQ(SpriteAt(merged, kShowcase + "/MaxairplanePanel/MaxairplaneImage"), "qietu/Airplanes/4-1");
    EXPECT_EQ(SpriteAt(merged, kShowcase + "/MaxairplanePanel/MaxairplaneNext"), "qietu/Airplanes/5-3");
    // The bar now measures against two level-4 airplanes: 8 + 1 + 1 of 16.
    EXPECT_EQ((*At(merged, kBar))["max"].num(), 16);
    EXPECT_EQ(TextAt(merged, kBar + "/ProgressText"), "62.5%");
    EXPECT_EQ(SpriteAt(merged, kBar + "/MaxAirplaneImage"), "qietu/Airplanes/4-1");
    EXPECT_EQ(SpriteAt(merged, kBar + "/NextAirplaneImage"), "qietu/Airplanes/5-3");

    EXPECT_NE(At(dumps[3], kShowcase), nullptr);  // it stays until closed
    EXPECT_EQ(At(dumps[4], kShowcase), nullptr);
}

TEST(HangarScenario, RefusedDropsChangeNothing) {
    const auto dumps = RunScript("hangar_refusals.txt");
    ASSERT_EQ(dumps.size(), 4u);
    const auto slots = [](const testjson::Value& d) {
        std::vector<std::string> v;
        for (int n = 1; n <= 6; ++n) v.push_back(Slot(d, n));
        return v;
    };
    // Slots 1 and 2 serve the level-46 refusal, 3 and 4 the merge that goes through, and 5 and 6
    // the merge attempted while it is running.
    const std::vector<std::string> start{"46/False", "46/False", "2/False", "2/False", "1/False", "1/False"};
    EXPECT_EQ(slots(dumps[0]), start);
    // Level 46 on level 46, and an airplane back onto its own slot.
    EXPECT_EQ(slots(dumps[1]), start);
    EXPECT_TRUE(Actions(dumps[1]).empty());
    // A second merge during the first one's half second snaps back.
    EXPECT_EQ(Actions(dumps[2]), (std::vector<std::vector<std::string>>{{"android5_Drag", "airplane2", "-> synthesis"}}));
    // The first pair has become one level 3 in slot 4 and the level 1s are both still there. The
    // dump has no actions because the merge was logged at the drop, and a level 3 does not beat a
    // highest level of 46, so no new record is logged when it completes.
    EXPECT_EQ(slots(dumps[3]),
              (std::vector<std::string>{"46/False", "46/False", "null/False", "3/False", "1/False", "1/False"}));
    EXPECT_TRUE(Actions(dumps[3]).empty());
}

TEST(HangarScenario, ADragFromTheSourceSlotDuringAMergeCarriesNothing) {
    const auto dumps = RunScript("hangar_merge_source.txt");
    ASSERT_EQ(dumps.size(), 2u);
    // Slot 3 is where the second drag ends. If the departing airplane could still be picked up
    // through slot 1, its level would be saved here and a second drag action would follow the
    // merge.
    EXPECT_EQ(Slot(dumps[0], 3), "null/False");
    EXPECT_EQ(Actions(dumps[0]), (std::vector<std::vector<std::string>>{{"android5_Drag", "airplane3", "-> synthesis"}}));
    const auto& after = dumps[1];
    EXPECT_EQ(Slot(after, 1), "null/False");
    EXPECT_EQ(Slot(after, 2), "4/False");
    EXPECT_EQ(Slot(after, 3), "null/False");
    // Checked again after the merge has completed, since the merge empties slot 1 and writes slot
    // 2 only then. A late copy in slot 3 would show up here.
    EXPECT_EQ(At(after, kSlots + "3/airplane(Clone)"), nullptr);
    EXPECT_TRUE(Actions(after).empty());
}
