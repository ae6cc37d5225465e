/*
 * Holds the player's record in memory, and its changing methods write the store before they
 * return. The Load calls take saved values through a SavedReader; for the numbers the fields'
 * current values serve as fallbacks, so loading belongs before play changes them.
 */
#include "core/PlayerProgress.h"

#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"

sky::Store& PlayerProgress::store() const { return scene().Require<sky::Store>("store"); }

void PlayerProgress::OnDestroy() { scene().Withdraw(*this); }

void PlayerProgress::LoadName(saved::SavedReader& read) {
    if (read.Has(saved::kPlayerName)) {
        Rename(read.Text(saved::kPlayerName, ""));
    } else {
        const auto& clock = scene().Require<sky::Clock>("clock");
        // Going through Rename saves the made-up name, so the next start finds it instead of
        // making another.
        Rename("User" + std::to_string(sky::SecondsSince12Dec1970Utc(clock.UtcNow())));
    }
}

void PlayerProgress::LoadBestAirplane(saved::SavedReader& read) {
    bestAirplane_ = read.Int(saved::kMaxAirplaneLevel, bestAirplane_, saved::kAirplaneLevelRange);
}

void PlayerProgress::LoadLevel(saved::SavedReader& read) {
    level_ = read.Int(saved::kLevel, level_, saved::kPlayerLevelRange);
    points_ = read.Int(saved::kLevelProgress, points_, saved::kLevelProgressRange);
    SaveLevel();
}

void PlayerProgress::Rename(std::string_view name) {
    name_ = std::string(name);
    store().SetString(saved::kPlayerName, name_);
    // Comes last, so a listener finds the new name both here and in the save.
    nameChanged.Invoke(name_);
}

void PlayerProgress::SaveLevel() {
    sky::Store& s = store();
    s.SetInt(saved::kLevel, level_);
    s.SetInt(saved::kLevelProgress, points_);
}

void PlayerProgress::AddPoints(std::int32_t points) {
    // Stops at the top of what the start reads back.
    points_ = saved::AddWithin(points_, points, saved::kLevelProgressRange);
    SaveLevel();
}

void PlayerProgress::LevelUp() {
    level_ += 1;
    // Points beyond what the level needed are dropped, not carried over.
    points_ = 0;
    SaveLevel();
}

void PlayerProgress::ReachAirplane(std::int32_t level) {
    // An equal or lower level leaves both field and save untouched.
    if (level <= bestAirplane_) return;
    bestAirplane_ = level;
    store().SetInt(saved::kMaxAirplaneLevel, bestAirplane_);
}
