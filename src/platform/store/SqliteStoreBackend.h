#pragma once
// The save file: one SQLite database with one table of typed values,
//   kv(key TEXT PRIMARY KEY, type INTEGER, value)
// type 1: value is the 32-bit integer; 2: value is the float's 32 bits as an integer (bit-exact,
// NaN and -0 included, which a REAL column would not keep); 3: value is the text.
//
// The file is in WAL mode with synchronous=FULL: every commit is synced to the log before Commit()
// returns, so once a frame has committed it survives a crash of the game and also a crash of the
// device or a power cut. (synchronous=NORMAL would survive the game crashing, but a power cut could
// undo every frame since the last checkpoint.) Neither setting can leave a half-written frame.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/StoreBackend.h"

namespace sky {

class SqliteStoreBackend final : public StoreBackend {
public:
    // Opens or creates the file (and its directories) and checks it, reading only until the file has
    // proved to be a sound save (or a new one): a file refused with StoreError is left untouched.
    // A write-protected save is opened for reading; its commits fail (StoreFault::ReadOnly) until the
    // file can be written, and each one tries again.
    explicit SqliteStoreBackend(const std::filesystem::path& file);
    ~SqliteStoreBackend() override;

    // Rows that cannot be read as a value (unknown type, value of the wrong kind or range) are
    // skipped with a message on stderr; they stay in the file until overwritten or erased.
    StoreValues LoadAll() override;
    void Apply(const StoreChanges& changes) override;
    bool Writable() const;

private:
    struct Connection;
    std::filesystem::path file_;
    std::unique_ptr<Connection> connection_;
};

// PRAGMA integrity_check of a save file: "ok", or SQLite's list of problems, one a line.
std::string CheckSqliteStoreIntegrity(const std::filesystem::path& file);

}  // namespace sky
