#pragma once
// The ranking panel ("Prefabs/HMIAll/RankingListBG"): the player among 1000 rivals made up on this
// device, by player level and then progress within the level.
//
// The rivals are generated the first time the panel starts, from the random source and the clock,
// and saved as three text keys each (i + "Otherplayername", i + "Otherplayerlevel",
// i + "Otherplayerlevelempo", i = 0..999); later runs load them, and the keys are never rewritten.
// A rival whose keys are missing (or do not read back as a name and two whole numbers) is made anew
// and saved alone. While the game runs the rivals slowly gain levels, at most once every 10 minutes
// and only when the panel starts or is shown again; those gains live in memory only.
//
// The player's own entry is the one made from the player's record (name, level and progress), and it is
// found again by identity after each sort: a rival whose name equals the player's is a rival.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "progression/RankingEntry.h"

class RankingRow;

class RankingPanel : public sky::Component {
public:
    static constexpr int kRivals = 1000;
    // The rivals' level-up pass is due once this much time has passed since the last one.
    static constexpr float kLevelUpPassSeconds = 600;

    sky::Ref<sky::Button> closeButton;
    std::int32_t playerRank = 0;  // the player's place, 1-based; 0 until the first ranking
    sky::Ref<RankingRow> playerRow;
    sky::Ref<sky::Object> count;  // its children are the displayed rows, in order
    std::string goldMedal, silverMedal, bronzeMedal;  // medal sprites for places 1, 2, 3
    // Every ranked entry by position: after each ranking, position p holds place p + 1.
    std::vector<std::shared_ptr<RankingEntry>> rivals;
    // The rivals in key order, as loaded or generated (the same entries rivals ranks).
    std::vector<std::shared_ptr<RankingEntry>> rowList;

    // A new rival: "User" and the seconds from a random moment of 1970-2021 to now (UTC), a level
    // of 1-60 and a progress of 1-499. The argument is not used.
    RankingEntry MakeRival(int place);
    // The level-up pass if due, the sort, the player's place, the rows.
    void RankPlayer();
    // Shows place index + 1 on a row: a medal for the first three, the number from the fourth on.
    void ShowPlayerRow(RankingRow& entryRow, int index);
    // The close button: logged, its sound, the panel hidden.
    void OnCloseClicked();

    // The player's own entry; null before the panel has started.
    const RankingEntry* playerEntry() const { return player_.get(); }

    static std::string NameKey(int i) { return std::to_string(i) + "Otherplayername"; }
    static std::string LevelKey(int i) { return std::to_string(i) + "Otherplayerlevel"; }
    static std::string LevelProgressKey(int i) { return std::to_string(i) + "Otherplayerlevelempo"; }
    // Whether a rival at `level` gains one in a pass that drew `r` (0..9).
    static bool RaisedInPass(std::int32_t level, int r);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<RankingEntry> LoadOrGenerate(int i);
    void LevelUpPass();
    void RefreshPlayer();
    void FillRow(RankingRow& row, int position, const std::string& name, std::int32_t level);

    bool started_ = false;
    std::shared_ptr<RankingEntry> player_;
};
