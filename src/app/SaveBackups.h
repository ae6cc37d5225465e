#pragma once
// Automatic backups of the save: at each start of a game on a save file, the save as the last run
// left it is copied (SQLite's online backup) into backups/ beside it; the newest five are kept.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace sky::app {

// The restorable backups of a save file, newest first (backup 1 is the newest).
std::vector<std::filesystem::path> BackupsOf(const std::filesystem::path& saveFile);

// At a start, before the game opens the save: a sound save is backed up and the oldest backups
// beyond five go. A missing or damaged save is left alone, and so are the backups. Never throws:
// a backup that cannot be made is reported on `err` and the game goes on.
void BackUpAtStart(const std::filesystem::path& saveFile, std::ostream& err);

// What to tell a player whose save cannot be opened: the newest good backup and the command that
// brings it back, or that there is none.
std::string DamagedSaveAdvice(const std::filesystem::path& saveFile);

// skyhangar save backups / save restore N: each prints what it did or what stopped it; 0 done, 1 not.
int ListBackups(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);
int RestoreBackup(const std::filesystem::path& dataDir, int number, std::ostream& out, std::ostream& err);

}  // namespace sky::app
