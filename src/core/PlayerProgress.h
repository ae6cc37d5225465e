#pragma once
// The player's own record: the name, the player level and the points gathered toward the next one,
// and the best airplane level reached. It saves every change at once ("playerName", "level",
// "leveltempo", "maxAirplaneLevel") and tells what changed through its signals. The level manager
// decides when a level is reached; this only keeps the count.
//
// It sits on the canvas beside the game manager; parts find it with scene().Require<PlayerProgress>.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace saved {
class SavedReader;
}

namespace sky {
class Store;
}

class PlayerProgress : public sky::Component {
public:
    // Loading, in the save's order. A name never saved becomes "User" and the seconds since
    // 12 December 1970 (saved at once).
    void LoadName(saved::SavedReader& read);
    void LoadBestAirplane(saved::SavedReader& read);
    // The level and its points. A level that is missing or cannot be read is 1 (and the points 0 when
    // they cannot be read); both are saved at once, so that the save alone tells where the player is.
    void LoadLevel(saved::SavedReader& read);

    const std::string& Name() const { return name_; }
    void Rename(std::string_view name);

    std::int32_t Level() const { return level_; }
    std::int32_t Points() const { return points_; }
    // Merge progress toward the next level.
    void AddPoints(std::int32_t points);
    // The next level is reached: the points start again from zero.
    void LevelUp();

    std::int32_t BestAirplane() const { return bestAirplane_; }
    // An airplane of `level` was made or bought: the best level rises to it when higher.
    void ReachAirplane(std::int32_t level);

    sky::Signal<const std::string&> nameChanged;

protected:
    void OnDestroy() override;

private:
    sky::Store& store() const;
    void SaveLevel();

    std::string name_;
    std::int32_t level_ = 1;
    std::int32_t points_ = 0;
    std::int32_t bestAirplane_ = 1;
};
