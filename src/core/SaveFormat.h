#pragma once
// The save's format version. Every save the game opens records the version it was written in, under
// saved::kFormatVersion; a save of an older version is brought up to date, one step at a time, before
// anything reads it, so that a later change of a key or an encoding can carry old saves along.
#include <cstdint>
#include <functional>
#include <string_view>

namespace sky {
class Store;
}

namespace SaveFormat {

// 1: the layout of SavedKeys.h. Saves from before the version key read as version 0, which has the
// same layout.
inline constexpr std::int32_t kCurrent = 1;

// The version a save records (0 when it records none).
std::int32_t VersionOf(const sky::Store& store);

// Migrates an older save to kCurrent and records it; a fresh save just records it. A save of a
// newer version (a later game's) is left as it is and said so in the log: the game reads what it
// knows of it and writes nothing that would lower its version.
void Migrate(sky::Store& store, const std::function<void(std::string_view)>& log);

}  // namespace SaveFormat
