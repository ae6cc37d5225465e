/*
 * Holds the counts in a map and writes each change straight through to the store. LoadCounts has
 * to come first: a level missing from the map is taken as new, and its saved count is overwritten.
 */
#include "progression/ObtainedAirplanes.h"

#include "core/SavedValues.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"

void ObtainedAirplanes::LoadCounts(const sky::Store& store) {
    auto& counts = counts_;
    counts.clear();
    for (std::int32_t type = 1; type <= kStoredLevels; ++type) {
        const std::string key = StoreKey(type);
        // Levels never saved stay out of the map, so their first addition takes the inserting
        // branch.
        if (store.HasKey(key)) counts[type] = store.GetInt(key);
    }
}

void ObtainedAirplanes::AddObtained(std::int32_t type, std::int32_t number) {
    const sky::Scene& scene = this->scene();
    sky::Store& store = scene.Require<sky::Store>("store");
    auto& counts = counts_;
    const std::string level = std::to_string(type);
    auto it = counts.find(type);
    if (it != counts.end()) {
        scene.Log("记录" + level + "飞机类型，添加该类型数量");
        // The count stops at the top of what the start reads back.
        it->second = saved::AddWithin(it->second, number, saved::kTaskCountRange);
        store.SetInt(StoreKey(type), it->second);
    } else {
        scene.Log("没有" + level + "飞机类型，添加该类型");
        counts[type] = number;
        store.SetInt(StoreKey(type), number);
    }
}

std::int32_t ObtainedAirplanes::ObtainedCount(std::int32_t type) const {
    // A lookup with find adds no entry, whereas operator[] would insert a zero.
    auto it = counts_.find(type);
    return it == counts_.end() ? 0 : it->second;
}
