#pragma once
// Putting a whole save file in place of another: the new content is written under a name of its own
// beside the file, synced, and renamed over it, so that a kill or a power cut at any moment leaves
// the old file or the new one, never neither and never a mix. Used for everything that replaces a
// save or writes a copy of one (a restore, an import, a backup).
#include <filesystem>

namespace sky {

// The name a replacement of `file` is written under before it takes the file's place
// ("save.db" -> "save.db.new"); no game or tool ever opens that name as a save.
std::filesystem::path ReplacementOf(const std::filesystem::path& file);

// Removes a database file and its side files (log, shared memory, rollback journal); missing ones
// are no error.
void RemoveDatabaseFiles(const std::filesystem::path& file);

// Makes a file's contents, or a folder's entries (a rename, a removal), survive a power cut before
// this returns. Throws StoreError naming the file.
void SyncFile(const std::filesystem::path& file);
void SyncFolder(const std::filesystem::path& folder);

// `replacement`, a whole database that nothing has open, takes the place of `target`:
//   1. the replacement is synced (its own log, if its last close left one, is played into it first);
//   2. a log or rollback journal beside the target is played into the target (a kill here leaves
//      the old file whole, as SQLite would), and whatever side file is left is removed, so that no
//      old log or hot journal can be taken for the new file's and roll it back;
//   3. the replacement is renamed over the target, which no kill can leave half done;
//   4. the folder is synced, so the rename survives a power cut too.
// Throws StoreError; the target is then the old file still, or (after step 3) the new one.
void ReplaceDatabaseFile(const std::filesystem::path& replacement, const std::filesystem::path& target);

}  // namespace sky
