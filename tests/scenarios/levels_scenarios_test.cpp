// Player levels and gift boxes through the real binary: the levels_*.txt scripts next to this file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MoneySystem.h"
#include "hangar/AirplaneCatalogue.h"
#include "support/Scenario.h"

namespace {

using testscenario::At;
using testscenario::RunScript;
using testscenario::Shown;

// Plays scripts through the binary with RunScript and checks the JSON dumps that come back, in
// script order. Dumps of one script continue the same game, so a later dump is judged against what
// earlier ones established. A test asserts the number of dumps before indexing them. The helpers
// read different sides of a dump: the scene (TextAt, Shown, At), the save (Saved) and the log
// (Logged). TextAt and Saved answer with a marker such as "<hidden>" or "<absent>" instead of
// failing, so a missing object shows up as a readable mismatch.
std::string TextAt(const testjson::Value& dump, const std::string& path) {
    const auto* o = At(dump, path);
    return o != nullptr && o->has("text") ? (*o)["text"].str() : "<hidden>";
}
// A string entry is returned as it stands. Otherwise the number under "i" goes through an integer
// type first, so a saved 2 compares as "2" with no decimals.
std::string Saved(const testjson::Value& dump, const std::string& key) {
    if (!dump["store"].has(key)) return "<absent>";
    const auto& v = dump["store"][key];
    return v.has("s") ? v["s"].str() : std::to_string(static_cast<long long>(v["i"].num()));
}
// Matches the whole line, not a part of it. A dump with no log, or a null one, counts as not
// logged, and that test must come before arr().
bool Logged(const testjson::Value& dump, const std::string& line) {
    if (!dump.has("log") || dump["log"].isNull()) return false;
    for (const auto& l : dump["log"].arr())
        if (l.str() == line) return true;
    return false;
}

const std::string kPanel = "Canvas/HMIALL/levelupUser(Clone)/LevelupPanel";
// Built from kPanel, which must stay above it: constants of one file are initialised from top to
// bottom.
const std::string kSign = kPanel + "/LevelupNewGrid";
const std::string kBoxAds = "Canvas/HMIALL/BoxAds(Clone)";
const std::string kShowcase = "Canvas/HMIALL/TexiaoMaxairplane(Clone)";
// The slot number goes into the path unchanged, and the tests count slots from 1.
std::string BoxIn(int slot) { return "Canvas/BG/HangarArea/Grid" + std::to_string(slot) + "/Box(Clone)"; }
std::string PlaneIn(int slot) { return "Canvas/BG/HangarArea/Grid" + std::to_string(slot) + "/airplane(Clone)/airplaneOneself"; }

TEST(LevelsScenario, OneMergeCompletesLevelOneAndClosingThePanelPaysDiamondsAndTheLevelsIncome) {
    const auto dumps = RunScript("levels_merge.txt");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(TextAt(dumps[0], "Canvas/BG/PlayerLevel/LevelBadge/LevelText"), "1");
    EXPECT_FALSE(Shown(dumps[0], "Canvas/BG/HangarArea/Grid4"));

    const auto& up = dumps[1];
    EXPECT_EQ(Saved(up, "level"), "2");
    EXPECT_EQ(Saved(up, "leveltempo"), "0");
    EXPECT_EQ(TextAt(up, "Canvas/BG/PlayerLevel/LevelBadge/LevelText"), "2");
    EXPECT_TRUE(Shown(up, "Canvas/BG/HangarArea/Grid4"));
    EXPECT_EQ(TextAt(up, kPanel + "/LevelupBadge/LevelupLevel"), "2");
    EXPECT_EQ(TextAt(up, kPanel + "/LevelupJewelRow/LevelupJewel"), "+3");
    // Taken from the catalogue and not written out, so the expectation follows the tuning. The
    // same figure is used again below for the balance after closing.
    const std::string income = AirplaneCatalogue::IncomeFigure(2, StandardTuning());
    EXPECT_EQ(TextAt(up, kPanel + "/LevelupMoneyRow/LevelupMoney"), "+" + income);
    EXPECT_TRUE(Shown(up, kSign));
    // The flag proves the event was there at all. Without it the check inside the loop would pass
    // unseen when no event matched.
    bool levelUp = false;
    for (const auto& e : up["events"].arr())
        if (e["name"].str() == "Level Up") {
            levelUp = true;
            EXPECT_EQ(e["params"]["lv :2"].str(), "MaxAirplane :5");
        }
    EXPECT_TRUE(levelUp);

    const auto& paid = dumps[2];
    EXPECT_FALSE(Shown(paid, kPanel));
    EXPECT_EQ(Saved(paid, "jewel"), "3");
    // The income is a display figure, so DigitsOf turns it into plain digits before it is added to
    // the 500 held before. Balance and total earned must both end at that sum.
    const std::string money = MoneySystem::AddDigits("500", MoneySystem::DigitsOf(income));
    EXPECT_EQ(Saved(paid, "curmoney"), money);
    EXPECT_EQ(Saved(paid, "curmoneyAll"), money);

    // Level 2 with 1 point, 4 more from a level-5 merge: level 3 with nothing left over.
    const auto& surplus = dumps[3];
    // A slot record is the airplane's level, a slash and a flag: the merged level-5 airplane sits
    // in slot 3.
    EXPECT_EQ(Saved(surplus, "GirdGrid3"), "5/False");
    EXPECT_EQ(Saved(surplus, "level"), "3");
    EXPECT_EQ(Saved(surplus, "leveltempo"), "0");
    EXPECT_EQ(TextAt(surplus, kPanel + "/LevelupBadge/LevelupLevel"), "3");
}

TEST(LevelsScenario, TheShowcaseAndTheLevelUpPanelTakeTurns) {
    const auto dumps = RunScript("levels_queue.txt");
    ASSERT_EQ(dumps.size(), 3u);
    // The three dumps show the showcase alone, then the panel alone, then neither. Both on screen
    // at once would fail either of the first two.
    EXPECT_TRUE(Shown(dumps[0], kShowcase));
    EXPECT_FALSE(Shown(dumps[0], kPanel));
    EXPECT_FALSE(Shown(dumps[1], kShowcase));
    EXPECT_TRUE(Shown(dumps[1], kPanel));
    EXPECT_FALSE(Shown(dumps[2], kShowcase));
    EXPECT_FALSE(Shown(dumps[2], kPanel));
    // The 3 diamonds show that the panel which had to wait still paid when it closed.
    EXPECT_EQ(Saved(dumps[2], "jewel"), "3");
}

TEST(LevelsScenario, TheNewSlotSignShowsAtTwoThreeAndTheOddLevelsUpTo33Only) {
    const auto dumps = RunScript("levels_slot_sign.txt");
    // One entry for each dump, in the order the script makes them. The size check below keeps the
    // two in step before they are indexed together.
    const int levels[] = {2, 3, 4, 5, 6, 7, 8, 32, 33, 34, 35, 36, 37};
    ASSERT_EQ(dumps.size(), std::size(levels));
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        const int level = levels[i];
        EXPECT_EQ(TextAt(dumps[i], kPanel + "/LevelupBadge/LevelupLevel"), std::to_string(level));
        // Levels 2 and 3 pass by the first half, later ones must be odd and at most 33: 4 gives
        // false, 5 true, 33 true, 34 and 35 false.
        EXPECT_EQ(Shown(dumps[i], kSign), level <= 3 || (level % 2 == 1 && level <= 33)) << level;
    }
}

TEST(LevelsScenario, TheFirstBoxIsAnAdvertisementBoxAndClosingItsPanelDropsAnAirplaneThatSurvivesARestart) {
    const auto dumps = RunScript("levels_boxes.txt");
    ASSERT_EQ(dumps.size(), 4u);
    const auto& first = dumps[0];
    EXPECT_TRUE(Shown(first, BoxIn(2)));
    EXPECT_EQ(Saved(first, "GirdGrid2"), "null/False");  // an advertisement box holds nothing
    EXPECT_EQ(Saved(first, "firstBoxads"), "1");
    EXPECT_TRUE(Logged(first, "first game =>box"));
    // The name is compared whole, leading space included. The analytics copy carries the prefix
    // "android5_" and is not counted, so one box gives exactly 1.
    int firstGame = 0;
    for (const auto& e : first["events"].arr()) firstGame += e["name"].str() == " First Game" ? 1 : 0;
    EXPECT_EQ(firstGame, 1);

    // Opened by itself: the panel.
    EXPECT_FALSE(Shown(dumps[1], BoxIn(2)));
    EXPECT_TRUE(Shown(dumps[1], kBoxAds));

    // Closed without watching: best 10 gives level 5, saved while it is still boxed.
    EXPECT_FALSE(Shown(dumps[2], kBoxAds));
    EXPECT_TRUE(Shown(dumps[2], BoxIn(2)));
    EXPECT_FALSE(Shown(dumps[2], PlaneIn(2)));
    EXPECT_EQ(Saved(dumps[2], "GirdGrid2"), "5/False");
    // The day is stamped for a watched advertisement, as the next test shows, so closing the panel
    // must leave no entry.
    EXPECT_EQ(Saved(dumps[2], "tasktodayads"), "<absent>");

    const auto& restarted = dumps[3];
    // The box itself does not come back after the restart. The record "5/False" is enough to put
    // the level-5 airplane in the slot unboxed.
    EXPECT_FALSE(Shown(restarted, BoxIn(2)));
    ASSERT_TRUE(Shown(restarted, PlaneIn(2)));
    EXPECT_EQ((*At(restarted, PlaneIn(2)))["sprite"].str(), "qietu/Airplanes/5-1");
}

TEST(LevelsScenario, AWatchedAdvertisementDropsABetterAirplaneAndStampsTheDay) {
    const auto dumps = RunScript("levels_boxads_watch.txt");
    ASSERT_EQ(dumps.size(), 2u);
    const auto& d = dumps[1];
    EXPECT_TRUE(Logged(d, "boxads广告奖励"));
    EXPECT_FALSE(Shown(d, kBoxAds));
    EXPECT_TRUE(Shown(d, BoxIn(2)));
    // Level 6, where closing the panel unwatched gave 5 in the test above.
    EXPECT_EQ(Saved(d, "GirdGrid2"), "6/False");
    EXPECT_EQ(Saved(d, "tasktodayads"), "20240101");
}

TEST(LevelsScenario, WithoutAnAdvertisementTheFirstBoxHoldsALevelUpToThePlayerLevelAndOpensAfterFiveSeconds) {
    const auto dumps = RunScript("levels_boxes_noad.txt");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(Shown(dumps[0], BoxIn(2)));
    const std::string record = Saved(dumps[0], "GirdGrid2");
    // "/False" is six characters, so a length of 7 means a level of one digit. Only then is
    // record[0] the whole level; "null/False" would be 10 long.
    ASSERT_EQ(record.size(), 7u) << record;  // "N/False"
    // The level is not fixed, so the test accepts 1 to 4, both ends included.
    EXPECT_GE(record[0], '1');
    EXPECT_LE(record[0], '4');
    EXPECT_TRUE(Shown(dumps[1], BoxIn(2)));
    EXPECT_FALSE(Shown(dumps[1], PlaneIn(2)));
    EXPECT_FALSE(Shown(dumps[2], BoxIn(2)));
    ASSERT_TRUE(Shown(dumps[2], PlaneIn(2)));
    // The expected picture is built from the level read in the first dump, whichever it was.
    // Starting with std::string makes the pluses join text.
    EXPECT_EQ((*At(dumps[2], PlaneIn(2)))["sprite"].str(), std::string("qietu/Airplanes/") + record[0] + "-1");
}

TEST(LevelsScenario, AFullHangarOrAnOpenPanelDropsNoBox) {
    const auto dumps = RunScript("levels_blocked.txt");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(Logged(dumps[0], "没有多余格子"));
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(Shown(dumps[0], BoxIn(slot)));
    EXPECT_EQ(Saved(dumps[0], "GirdGrid1"), "1/False");
    // Two minutes with the level-up panel open.
    EXPECT_TRUE(Shown(dumps[1], kPanel));
    EXPECT_FALSE(Logged(dumps[1], "random game =>box"));
    // Four slots this time: reaching level 2 opens the fourth, as the merge test shows.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(Shown(dumps[1], BoxIn(slot)));
    // Closed: the timer runs again and the box lands in the slot the merge emptied.
    EXPECT_TRUE(Logged(dumps[2], "random game =>box"));
    EXPECT_TRUE(Shown(dumps[2], BoxIn(1)));
}

}  // namespace

TEST(LevelsScenario, ARestartWhileTheBoxOfferListensLeavesNoListenerBehind) {
    const auto dumps = RunScript("levels_boxads_restart.txt");  // expects a clean exit
    ASSERT_EQ(dumps.size(), 1U);
    // Shows that the first box had really come, so the run did not end cleanly just because
    // nothing happened.
    EXPECT_EQ(Saved(dumps[0], "firstBoxads"), "1");
}

// The box offer opens on top of the open speed panel; watching its advertisement pays both.
TEST(LevelsScenario, TheBoxOfferOpensOnTopOfTheOpenSpeedPanelAndWatchingPaysBoth) {
    const auto dumps = RunScript("levels_boxads_over_speed.txt");
    ASSERT_EQ(dumps.size(), 2u);
    const auto& offered = dumps[0];
    EXPECT_TRUE(Shown(offered, "Canvas/HMIALL/SpeedxxBG(Clone)"));
    EXPECT_TRUE(Shown(offered, kBoxAds + "/BoxAdsPanel/BoxAdsWatch"));
    // Above: the offer comes after the speed panel in the drawing (tree) order.
    int speed = -1, offer = -1, i = 0;
    // The position in the scene list stands for the drawing order. Both indexes start at -1, and
    // the checks above have already required both panels to be shown, so neither can be left at -1
    // unnoticed.
    for (const auto& o : offered["scene"].arr()) {
        if (o["path"].str() == "Canvas/HMIALL/SpeedxxBG(Clone)") speed = i;
        if (o["path"].str() == kBoxAds) offer = i;
        ++i;
    }
    EXPECT_GT(offer, speed);
    const auto& paid = dumps[1];
    EXPECT_FALSE(Shown(paid, kBoxAds));
    EXPECT_TRUE(Shown(paid, "Canvas/HMIALL/SpeedxxBG(Clone)"));
    EXPECT_EQ(Saved(paid, "GirdGrid2"), "6/False");  // the box of the better airplane
    EXPECT_EQ(Saved(paid, "slidertime"), "150");      // and the 150 s of boost
    EXPECT_EQ(Saved(paid, "tasktodayads"), "20240101");
    EXPECT_TRUE(Logged(paid, "boxads广告奖励"));
    EXPECT_TRUE(Logged(paid, "speed广告奖励"));
}
