#pragma once
// Automatic backups of the save: at each start of a game on a save file, the save as the last run
// left it is copied (SQLite's online backup) into backups/ beside it; the newest five whole ones are
// kept. A backup is written under a name of its own, checked and synced, and only then given its
// backup name, so whatever carries that name was whole when it was made. Backups are only ever read
// without writing them, and anything in backups/ that is not a whole game of this save (a damaged
// file, an empty database, a save of a newer game) is skipped by everything below.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sky::app {

// The whole backups of a save file, newest first (backup 1 is the newest).
std::vector<std::filesystem::path> BackupsOf(const std::filesystem::path& saveFile);

// At a start, before the game opens the save: a sound save is backed up and the oldest whole
// backups beyond five go. A missing or damaged save is left alone, and so are the backups. Never
// throws: a backup that cannot be made is reported on `err` and the game goes on.
void BackUpAtStart(const std::filesystem::path& saveFile, std::ostream& err);

// What a start that found the save damaged did about it.
struct RestoredAtStart {
    std::string when;       // from when the game brought back is (the backup's time)
    std::string forLog;     // the same with the files named
};

// At a start that found the save damaged: the damaged file is kept beside it under a dated name and
// the newest whole backup takes its place (whole or not at all, whatever stops it). Nothing when
// there is no whole backup (the save is then left as it is); throws StoreError when the backup
// could not be put in place.
std::optional<RestoredAtStart> RestoreNewestBackup(const std::filesystem::path& saveFile);

// What to tell a player whose save cannot be opened: the newest whole backup and the command that
// brings it back, or that there is none.
std::string DamagedSaveAdvice(const std::filesystem::path& saveFile);

// skyhangar save backups / save restore N: each prints what it did or what stopped it; 0 done, 1 not.
int ListBackups(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);
int RestoreBackup(const std::filesystem::path& dataDir, int number, std::ostream& out, std::ostream& err);

// Before a save tool replaces the save (restore, import): a whole save becomes the newest backup,
// anything else there is kept beside it under a dated name. Says which, as the end of the tool's
// report ("the save before it is backup 1 now"); empty when there was no save.
std::string KeepTheSaveBeforeReplacing(const std::filesystem::path& saveFile);
// The whole backups beyond the newest five go.
void PruneBackups(const std::filesystem::path& saveFile);

}  // namespace sky::app
