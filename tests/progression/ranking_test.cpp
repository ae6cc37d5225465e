// The ranking: the rivals made once and kept, a damaged or missing rival made anew alone, the order
// by level then progress with equal entries keeping their order, the player found by identity, the
// rivals' level-up pass, the medals, and the button and close button.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "platform/services/Audio.h"
#include "platform/services/Events.h"
#include "progression/RankingRow.h"
#include "progression/RankingFixture.h"

using testranking::RankingGame;
using testranking::Rival;

namespace {

// Empty text, a sign or a letter gives false, so text that passes has only digits for std::stoi to
// read.
bool Digits(const std::string& s) { return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); }

// A made-up rival as saved: "User" and a number, a level of 1-60 and a progress of 1-499.
void ExpectWellFormed(const std::map<std::string, std::string>& keys, int i) {
    SCOPED_TRACE("rival " + std::to_string(i));
    // at() throws on a missing key, so a rival with fewer than three keys fails the test here.
    const std::string name = keys.at(RankingPanel::NameKey(i));
    ASSERT_EQ(name.substr(0, 4), "User");
    EXPECT_TRUE(Digits(name.substr(4))) << name;
    const std::string level = keys.at(RankingPanel::LevelKey(i));
    const std::string levelProgress = keys.at(RankingPanel::LevelProgressKey(i));
    // Must come before the conversions below, since std::stoi throws on text without leading
    // digits. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(Digits(level) && Digits(levelProgress)) << level << " " << levelProgress;
    EXPECT_GE(std::stoi(level), 1);
    EXPECT_LE(std::stoi(level), 60);
    EXPECT_GE(std::stoi(levelProgress), 1);
    EXPECT_LE(std::stoi(levelProgress), 499);
}

// Filler at level 1 and progress 1, which ranks below the seeded players and the rivals a test
// cares about. The index keeps the names apart.
Rival Low(int i) { return {"Low" + std::to_string(i), "1", "1"}; }

// A copy of what one row holds at the moment of reading. The sprite and the place are copied even
// when their object is hidden, so they mean something only together with the two flags.
struct Row {
    bool medal;
    std::string sprite;
    bool number;
    std::string place, name, level;
};

Row Read(const RankingRow& row) {
    return {row.medalImage->object().activeSelf(), row.medalImage->sprite, row.rank->object().activeSelf(), row.rank->text,
            row.displayName->text, row.levelText->text};
}

// k counts from 0 in display order, so k = 3 is the row of place 4. The child must exist and carry
// a RankingRow, as the result is dereferenced unchecked.
RankingRow& DisplayedRow(RankingGame& game, std::size_t k) {
    return *game.Ranking().count->child(k)->GetComponent<RankingRow>();
}

}  // namespace

// A thousand rivals with a name, a level and a progress each make the 3000 keys; the player is
// entry 1001.
TEST(Ranking, TheFirstRunMakesAThousandRivalsAsThreeThousandKeysThatLaterRunsKeep) {
    RankingGame game;
    game.Boot();
    game.Wait(0.5);
    // Made while the panel is shown behind the start page: the place is there from the first second.
    EXPECT_TRUE(game.Panel().activeSelf());
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(game.Panel()));
    EXPECT_EQ(game.Place(), "1001");  // a new player: level 1, no progress, behind every rival
    const auto keys = game.RivalKeys();
    ASSERT_EQ(keys.size(), 3000u);
    for (int i = 0; i < RankingPanel::kRivals; ++i) ExpectWellFormed(keys, i);
    // With the half second above this makes 1.1 s since boot: the panel must have hidden itself
    // and left the queue by then.
    game.Wait(0.6);
    EXPECT_FALSE(game.Panel().activeSelf());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(game.Panel()));

    // A rival made again would differ: the clock has moved on and the random source with it.
    game.services().manualClock->Advance(std::chrono::hours(30));
    game.Restart();
    game.Wait(1.5);
    EXPECT_EQ(game.RivalKeys(), keys);
    EXPECT_EQ(game.Place(), "1001");
    EXPECT_EQ(game.Ranking().rowList.size(), 1000u);
    // rowList goes by the saved index and not by place, so entry 17 belongs to the keys that start
    // with 17.
    EXPECT_EQ(game.Ranking().rowList[17]->name, keys.at("17Otherplayername"));
}

// The first game supplies a whole store. Each case copies it into a second game, damages rival 17
// alone and boots from that.
TEST(Ranking, AMissingOrDamagedRivalIsMadeAnewAloneAndTheOthersStay) {
    RankingGame first;
    first.BootAndSettle();
    const auto before = first.RivalKeys();
    struct Case {
        const char* what;
        std::vector<std::string> erased;
        const char* level;  // written over rival 17's level, unless null
    };
    const Case cases[] = {
        {"all three keys missing", {"17Otherplayername", "17Otherplayerlevel", "17Otherplayerlevelempo"}, nullptr},
        {"the name alone left", {"17Otherplayerlevel", "17Otherplayerlevelempo"}, nullptr},
        {"a level that is no number", {}, "12a"},
        {"no progress", {"17Otherplayerlevelempo"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This game must not draw the same rival 17 as the first one did, or the name check below
        // could not tell a remade rival from a kept one.
        RankingGame game(7);
        // A stored value has one type, so one of the three branches copies it. Erased keys are
        // skipped and never reach the new store.
        for (const auto& [key, value] : first.store().Values()) {
            if (std::find(c.erased.begin(), c.erased.end(), key) != c.erased.end()) continue;
            if (const auto* text = std::get_if<std::string>(&value)) game.store().SetString(key, *text);
            if (const auto* number = std::get_if<std::int32_t>(&value)) game.store().SetInt(key, *number);
            if (const auto* real = std::get_if<float>(&value)) game.store().SetFloat(key, *real);
        }
        // Written after the copy, which would otherwise put the good level back.
        if (c.level != nullptr) game.store().SetString("17Otherplayerlevel", c.level);
        game.BootAndSettle();
        const auto after = game.RivalKeys();
        ASSERT_EQ(after.size(), 3000u);
        ExpectWellFormed(after, 17);
        // The name changes even where only the level or the progress was damaged: a rival is
        // remade as a whole, not key by key.
        EXPECT_NE(after.at("17Otherplayername"), before.at("17Otherplayername"));
        for (const auto& [key, text] : before) {
            // rfind with position 0 tests the start of the key only, so "117Otherplayername"
            // counts as another rival and must be unchanged.
            if (key.rfind("17Other", 0) != 0) {
                EXPECT_EQ(after.at(key), text) << key;
            }
        }
    }
}

TEST(Ranking, PlacesByLevelThenProgressAndEqualEntriesKeepTheOrderTheyHad) {
    RankingGame game;
    game.SeedPlayer("Pilot", 12, 40);
    // The three strong rivals have the last indices, so the saved order alone would put them at
    // the bottom; only sorting brings them to the top.
    game.SeedRivals([](int i) {
        if (i == 997) return Rival{"More", "12", "41"};
        if (i == 998) return Rival{"Equal", "12", "40"};
        if (i == 999) return Rival{"Fewer", "12", "39"};
        return Low(i);
    });
    game.BootAndSettle();
    RankingPanel& ranking = game.Ranking();
    // Reads the list anew at each call, so it follows later rankings. p counts from 0 while
    // playerRank counts from 1: rank 3 is rivals[2].
    auto nameAt = [&](std::size_t p) { return ranking.rivals[p]->name; };
    // At the first ranking the player's entry comes last, so the equal rival stays ahead.
    EXPECT_EQ(game.Place(), "3");
    EXPECT_EQ(ranking.playerRank, 3);
    EXPECT_EQ((std::vector<std::string>{nameAt(0), nameAt(1), nameAt(2), nameAt(3)}),
              (std::vector<std::string>{"More", "Equal", "Pilot", "Fewer"}));
    EXPECT_EQ(ranking.rivals[2].get(), ranking.playerEntry());

    // Places 1-3 show medals and no number, place 4 its number and no medal.
    struct Expected {
        std::size_t k;
        Row row;
    };
    const Expected rows[] = {
        {0, {true, "ui/medal_gold", false, "1", "More", "Lv. 12"}},
        {1, {true, "ui/medal_silver", false, "2", "Equal", "Lv. 12"}},
        {2, {true, "ui/medal_bronze", false, "3", "Pilot", "Lv. 12"}},
        {3, {false, "", true, "4", "Fewer", "Lv. 12"}},
    };
    for (const Expected& e : rows) {
        SCOPED_TRACE(e.k);
        const Row row = Read(DisplayedRow(game, e.k));
        EXPECT_EQ(row.medal, e.row.medal);
        // The sprite of a hidden medal is not checked; the empty text in the table's last case is
        // only a filler.
        if (e.row.medal) {
            EXPECT_EQ(row.sprite, e.row.sprite);
        }
        EXPECT_EQ(row.number, e.row.number);
        EXPECT_EQ(row.place, e.row.place);
        EXPECT_EQ(row.name, e.row.name);
        EXPECT_EQ(row.level, e.row.level);
    }
    // The player's own row is separate from the list and must show the same medal, name and level
    // as place 3 there.
    const Row own = Read(*ranking.playerRow);
    EXPECT_TRUE(own.medal);
    EXPECT_EQ(own.sprite, "ui/medal_bronze");
    EXPECT_EQ(own.name, "Pilot");
    EXPECT_EQ(own.level, "Lv. 12");

    // Equal to the rival ahead: the order the last ranking left holds. One more point passes it.
    testgame::SetPoints(game.player(), 41);
    game.Open();
    // Progress 41 beats Equal at 40 but only ties More at 41. More was ahead in the ranking
    // before, so it stays first and the player gets place 2.
    EXPECT_EQ(game.Place(), "2");
    EXPECT_EQ(nameAt(0), "More");
    game.Close();
    testgame::SetPoints(game.player(), 42);
    game.Open();
    // Progress 42 is above More's 41, so no tie is left and the place is the first.
    EXPECT_EQ(game.Place(), "1");
    EXPECT_EQ(Read(*ranking.playerRow).sprite, "ui/medal_gold");
    EXPECT_EQ(Read(DisplayedRow(game, 3)).place, "4");
    EXPECT_EQ(Read(DisplayedRow(game, 3)).name, "Fewer");
}

// Twin and player share a name, so a lookup by name could pick the wrong entry. The player is at
// level 5: a twin at level 1 leaves place 1, a twin at level 40 leaves place 2.
TEST(Ranking, ARivalNamedLikeThePlayerNeverTakesThePlayersPlace) {
    struct Case {
        const char* what;
        Rival twin;
        const char* place;
    };
    const Case cases[] = {
        {"the twin behind the player", {"Pilot", "1", "1"}, "1"},
        {"the twin ahead of the player", {"Pilot", "40", "1"}, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RankingGame game;
        game.SeedPlayer("Pilot", 5, 0);
        game.SeedRivals([&](int i) { return i == 999 ? c.twin : Low(i); });
        game.BootAndSettle();
        EXPECT_EQ(game.Place(), c.place);
        // Every opening ranks again, so a mix-up that loses or doubles an entry would add up over
        // three showings.
        for (int showing = 0; showing < 3; ++showing) {
            game.Open();
            game.Close();
        }
        RankingPanel& ranking = game.Ranking();
        EXPECT_EQ(game.Place(), c.place);
        // The 1000 rivals and the player, with nothing added by the repeated showings.
        ASSERT_EQ(ranking.rivals.size(), 1001u);
        // Every rival is still ranked once, the twin with its own level, and the player once.
        for (const auto& rival : ranking.rowList)
            EXPECT_EQ(std::count(ranking.rivals.begin(), ranking.rivals.end(), rival), 1);
        EXPECT_EQ(ranking.rowList[999]->level, std::stoi(c.twin.level));
        EXPECT_EQ(std::count_if(ranking.rivals.begin(), ranking.rivals.end(),
                                [](const auto& e) { return e->name == "Pilot"; }),
                  2);
        // The rank and the list must agree on the player's entry itself, compared by address since
        // the name would match the twin too.
        EXPECT_EQ(ranking.rivals[ranking.playerRank - 1].get(), ranking.playerEntry());
        EXPECT_EQ(ranking.playerEntry()->level, 5);
    }
}

TEST(Ranking, TheRivalsGainLevelsOnlyInAPassDueAtAShowing) {
    RankingGame game;
    // Level 11 is one that a pass can raise for a rival, so a player still at 11 afterwards shows
    // that the pass leaves the player out.
    game.SeedPlayer("Pilot", 11, 0);
    // Even rivals at level 10, odd ones at 11.
    game.SeedRivals([](int i) { return Rival{"R" + std::to_string(i), i % 2 == 0 ? "10" : "11", "1"}; });
    game.BootAndSettle();
    const auto saved = game.RivalKeys();
    RankingPanel& ranking = game.Ranking();
    // Parity 0 gives the 500 even rivals and 1 the 500 odd ones. It reads rowList, whose order
    // stays that of the saved indices however the ranking moves them.
    auto levels = [&](int parity) {
        std::vector<int> out;
        for (int i = parity; i < RankingPanel::kRivals; i += 2) out.push_back(ranking.rowList[i]->level);
        return out;
    };
    game.Wait(2);
    // The 2 s waited here come on top of the 1.5 s that booting and settling took.
    EXPECT_NEAR(game.MainButton().sinceLevelUpPass, 3.5, 0.05);  // counted since start, every frame

    // Setting the timer by hand spares a ten-minute wait. 599 is still short of the 600 s a pass
    // needs, with a second to spare for the frames that opening runs.
    game.MainButton().sinceLevelUpPass = 599;
    game.Open();
    game.Close();
    EXPECT_EQ(levels(1), std::vector<int>(500, 11));
    // A showing without a pass must leave the timer running; a reset here would put off the pass
    // with every look at the panel.
    EXPECT_GE(game.MainButton().sinceLevelUpPass, 599);

    game.MainButton().sinceLevelUpPass = 601;
    game.Open();
    EXPECT_LT(game.MainButton().sinceLevelUpPass, 0.1f);  // the pass restarts the timer
    game.Close();
    const auto once = levels(1);
    const auto raised = std::count(once.begin(), once.end(), 12);
    // The risen and the unchanged add up to all 500, so no rival gained more than one level in the
    // pass.
    EXPECT_EQ(raised + std::count(once.begin(), once.end(), 11), 500);
    // The draws are random, so the bounds are wide: about 350 are expected with a spread of about
    // 10, and the limits lie 50 to either side.
    EXPECT_GT(raised, 300);  // 70% of 500
    EXPECT_LT(raised, 400);
    EXPECT_EQ(ranking.playerEntry()->level, 11);  // the player is never raised

    // Three more passes make four in all, so a rival can gain several levels over time, one for
    // each pass.
    for (int pass = 0; pass < 3; ++pass) {
        game.MainButton().sinceLevelUpPass = 601;
        game.Open();
        game.Close();
    }
    EXPECT_EQ(levels(0), std::vector<int>(500, 10));  // level 10 and below never rise
    const auto later = levels(1);
    // Level 13 takes two gains from 11, which shows that a rival raised once can be raised again.
    EXPECT_GT(std::count_if(later.begin(), later.end(), [](int l) { return l >= 13; }), 0);
    // Compared with the keys read before the first pass, so four passes have written nothing to
    // the store.
    EXPECT_EQ(game.RivalKeys(), saved);  // gains live in memory only
}

// Calls the rule directly with fixed draws, so nothing here is random. The table takes both ends
// of each band: level 20 rises on 7 draws of 10, level 21 on 6.
TEST(Ranking, APassRaisesARivalByItsLevelsChance) {
    // How many of the ten draws 0..9 raise a rival at each level.
    const std::pair<int, int> table[] = {{1, 0},  {10, 0}, {11, 7}, {20, 7}, {21, 6}, {30, 6}, {31, 5},
                                         {40, 5}, {41, 4}, {50, 4}, {51, 3}, {60, 3}, {61, 1}, {200, 1}};
    for (const auto& [level, raising] : table) {
        int n = 0;
        for (int r = 0; r < 10; ++r) n += RankingPanel::RaisedInPass(level, r) ? 1 : 0;
        EXPECT_EQ(n, raising) << "level " << level;
    }
    // Counting cannot tell which draws raise. At level 61 the single one is 1 and not 0, while at
    // level 11 they run from 0 to 6.
    EXPECT_TRUE(RankingPanel::RaisedInPass(61, 1));
    EXPECT_FALSE(RankingPanel::RaisedInPass(61, 0));
    EXPECT_TRUE(RankingPanel::RaisedInPass(11, 6));
    EXPECT_FALSE(RankingPanel::RaisedInPass(11, 7));
}

TEST(Ranking, TheButtonOpensThePanelAndItsCloseButtonHidesIt) {
    RankingGame game;
    game.BootAndSettle();
    // Taken after settling, so events from the start of the game stay out of the comparison below.
    const std::size_t cursor = game.services().events->Cursor();
    game.Open();
    EXPECT_TRUE(game.Panel().activeSelf());
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(game.Panel()));
    // Opening and closing use the same channel with different clips, so each clip has to be read
    // before the next press replaces it.
    EXPECT_EQ(game.scene().Service<AudioPlayer>()->effectChannel3->source().Clip(), "music/button");
    game.Close();
    EXPECT_FALSE(game.Panel().activeSelf());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(game.Panel()));
    EXPECT_EQ(game.scene().Service<AudioPlayer>()->effectChannel3->source().Clip(), "music/turnoffbutton");
    std::vector<std::pair<std::string, sky::EventParams>> logged;
    // Other sinks are left out. An event without parameters becomes an empty set, which would not
    // match the expected ones.
    for (const auto& e : game.services().events->Since(cursor))
        if (e.to == sky::EventSink::Analytics) logged.emplace_back(e.name, e.params.value_or(sky::EventParams{}));
    // Exactly two events in this order, each with one parameter of empty value; a repeated or
    // extra event would fail.
    EXPECT_EQ(logged, (std::vector<std::pair<std::string, sky::EventParams>>{
                          {"android5_Ranking", {{"open", ""}}}, {"android5_Ranking", {{"turnoff", ""}}}}));
}
