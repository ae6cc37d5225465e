#pragma once
// The save tools: the save in human form, export and import in the runner's "store" JSON format.
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/StoreValue.h"

namespace sky {
class SaveLock;
}

namespace sky::app {

// Runs a save tool; an exception on the way is told on `err` ("skyhangar: <what>") and gives 1.
int Reporting(std::ostream& err, const std::function<int()>& tool);

// The save's lock for a tool that replaces the save ("import", "restore"); null, with the refusal
// told on `err`, while a game plays on it.
std::unique_ptr<SaveLock> HoldForReplacing(const std::filesystem::path& saveFile, const char* doing, std::ostream& err);

// What keeps a save's values from being a whole game of this game's saves, one line each: a key
// every game writes in its first frame missing, a format version this game does not know. Empty:
// a whole game.
std::vector<std::string> WholeGameProblems(const StoreValues& values);

// What is wrong with the values a save may hold, one line each ("key \"GirdGrid3\": ..."); empty
// when every key every game has is there and every key has its type and form. Keys this version
// does not know pass as they are. A value is quoted by its first few dozen characters at most.
std::vector<std::string> SaveProblems(const StoreValues& values);

// Each prints what it did or what stopped it and gives the exit status: 0 done, 1 refused or failed.
int ShowSave(const std::filesystem::path& dataDir, bool json, std::ostream& out, std::ostream& err);
int ExportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out, std::ostream& err);
// Validates the whole file first and changes nothing when any key is wrong or missing; refuses while
// the game holds the save; writes the new save beside the old one and renames it over it (the old
// one becomes the newest backup first), so a kill at any moment leaves one or the other.
int ImportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace sky::app
