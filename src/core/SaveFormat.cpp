#include "core/SaveFormat.h"

#include <string>

#include "core/SavedKeys.h"
#include "platform/store/Store.h"

namespace SaveFormat {

namespace {

// One step per version: steps[v] turns a save of version v into one of version v + 1.
using Step = void (*)(sky::Store&);
constexpr Step kSteps[kCurrent] = {
    [](sky::Store&) {},  // 0 -> 1: the same layout, the version recorded
};

}  // namespace

std::int32_t VersionOf(const sky::Store& store) { return store.GetInt(saved::kFormatVersion, 0); }

void Migrate(sky::Store& store, const std::function<void(std::string_view)>& log) {
    std::int32_t version = VersionOf(store);
    if (version > kCurrent) {
        if (log)
            log("save format " + std::to_string(version) + " is newer than this game's " + std::to_string(kCurrent) +
                ": reading what this game knows of it");
        return;
    }
    if (version < 0) version = 0;
    for (; version < kCurrent; ++version) kSteps[version](store);
    store.SetInt(saved::kFormatVersion, kCurrent);
}

}  // namespace SaveFormat
