#pragma once
// The save a game plays on, as every command that plays opens it: held by this process for as long
// as the game runs (the lock the save tools respect), backed up as the game starts, and opened with
// a message for the player when it cannot be (in use, or damaged without a whole backup). A save
// found damaged is kept beside itself under a dated name and its newest whole backup brought back.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "platform/store/SaveLock.h"
#include "platform/store/Store.h"

namespace sky::app {

struct GameSave {
    std::unique_ptr<SaveLock> lock;  // declared first: released after the store
    std::unique_ptr<Store> store;
    // Set when the start found the save damaged and brought its newest whole backup back: one line
    // for the player (what happened, from when the game is) and one for the log (the files).
    std::string restoredFrom;  // the time of the backup the damaged save was brought back from
    std::string restoredForLog;
};

// The save file of a data folder.
std::filesystem::path SaveFileIn(const std::filesystem::path& dataDir);

// Throws std::runtime_error with the whole message; a backup that cannot be made is told on `err`,
// and so is a damaged save brought back from its backup.
GameSave OpenGameSave(const std::filesystem::path& file, std::ostream& err);
// The save of `dataDir` as above, or without one a save in memory that nothing outlives (the
// runner's and the simulation's default).
GameSave OpenGameSaveIn(const std::optional<std::filesystem::path>& dataDir, std::ostream& err);

}  // namespace sky::app
