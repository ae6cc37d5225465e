#pragma once
// The save file: one SQLite database with one table of typed values,
//   kv(key TEXT PRIMARY KEY, type INTEGER, value)
// type 1: value is the 32-bit integer; 2: value is the float's 32 bits as an integer (bit-exact,
// NaN and -0 included, which a REAL column would not keep); 3: value is the text.
//
// The file is in WAL mode with synchronous=NORMAL: a commit is written to the log but not synced, so
// once a frame has committed it survives the game being killed or crashing; a crash of the device or
// a power cut can undo the frames since the last sync (sixty syncs a second would cost the phone
// battery and flash wear). MakeDurable() syncs: it checkpoints the log into the database, which
// syncs the log first and the database after. No setting can leave a half-written frame.
// The game's save (SaveWriters::OnlyThisStore) keeps its log locks between commits (KeptLocks) and
// has its log copied into the database on a thread of its own (LogCheckpointer); any other store
// checkpoints as SQLite does by itself, in the commit that fills the log.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/StoreBackend.h"

namespace sky {

class SqliteStoreBackend final : public StoreBackend {
public:
    // Opens or creates the file (and its directories) and checks it, reading only until the file has
    // proved to be a sound save (or a new one): a file refused with StoreError is left untouched.
    // A write-protected save is opened for reading; its commits fail (StoreFault::ReadOnly) until the
    // file can be written, and each one tries again.
    // `writers`: with OnlyThisStore the connection keeps its locks between commits (KeptLocks).
    explicit SqliteStoreBackend(const std::filesystem::path& file, SaveWriters writers = SaveWriters::Any);
    ~SqliteStoreBackend() override;

    // Rows that cannot be read as a value (unknown type, value of the wrong kind or range) are
    // skipped with a message on stderr and in Unreadable(); they stay in the file until overwritten
    // or erased.
    StoreValues LoadAll() override;
    std::vector<std::string> Unreadable() const override { return skipped_; }
    void Apply(const StoreChanges& changes) override;
    void MakeDurable() override;
    bool Writable() const;

private:
    struct Connection;
    std::filesystem::path file_;
    SaveWriters writers_;
    std::unique_ptr<Connection> connection_;
    std::vector<std::string> skipped_;
};

// PRAGMA integrity_check of a save file: "ok", or SQLite's list of problems, one a line.
std::string CheckSqliteStoreIntegrity(const std::filesystem::path& file);
// Every value of a save file no program writes any more (a backup), read without writing a byte of
// it or beside it. Throws StoreError when it is missing, damaged (full integrity check) or no save.
StoreValues ReadSqliteStoreSnapshot(const std::filesystem::path& file);

// Where a copy reads from: a save a game may have left its log beside (read through the log), or
// a file no program writes any more (read as above).
enum class CopySource { Live, Unchanging };
// SQLite's online backup of one save file into another (created, or replaced page by page).
void CopySqliteStore(const std::filesystem::path& from, const std::filesystem::path& to,
                     CopySource source = CopySource::Live);

}  // namespace sky
