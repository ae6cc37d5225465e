#pragma once
// One entry of the ranking: a rival made up on this device, or the player's own entry.
#include <cstdint>
#include <string>

struct RankingEntry {
    std::string image;  // a portrait of its own; not used, every row shows the same portrait
    std::string name;
    std::int32_t level = 1;      // player level
    std::int32_t levelProgress = 0;  // progress within the level
};
