#pragma once
// The save a game plays on, as every command that plays opens it: held by this process for as long
// as the game runs (the lock the save tools respect), backed up as the game starts, and opened with
// a message for the player when it cannot be (in use, or damaged: with the backup to restore).
#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/store/SaveLock.h"
#include "platform/store/Store.h"

namespace sky::app {

struct GameSave {
    std::unique_ptr<SaveLock> lock;  // declared first: released after the store
    std::unique_ptr<Store> store;
};

// Throws std::runtime_error with the whole message; a backup that cannot be made is told on `err`.
GameSave OpenGameSave(const std::filesystem::path& file, std::ostream& err);

}  // namespace sky::app
