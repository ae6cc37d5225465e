#pragma once
// How many airplanes of each level the player has obtained, for ever: by merging, from gift boxes
// and by buying (quick buy and airplane shop). The achievement rows of the task panel read these
// counts. One table for the game, on the task button, found through the scene registry; each level's count is saved under "taskAirlpaneNumber" + the
// level the moment it changes, and levels 1 to 60 are read back when the game starts.
#include <cstdint>
#include <map>
#include <string>

#include "platform/scene/Component.h"

namespace sky {
class Store;
}

class ObtainedAirplanes : public sky::Component {
public:
    static constexpr std::int32_t kStoredLevels = 60;

    static std::string StoreKey(std::int32_t type) { return "taskAirlpaneNumber" + std::to_string(type); }

    // Replaces the table with the counts saved for levels 1 to 60 (the scene calls this as it builds
    // the task button, before anything can be obtained).
    void LoadCounts(const sky::Store& store);
    // Adds `number` airplanes of level `type` and saves the level's new count.
    void AddObtained(std::int32_t type, std::int32_t number);
    // The count of a level; 0 when the level has none.
    std::int32_t ObtainedCount(std::int32_t type) const;

private:
    std::map<std::int32_t, std::int32_t> counts_;
};
