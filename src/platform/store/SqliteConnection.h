#pragma once
// Thin owners of a SQLite connection and of a prepared statement. Every failure becomes a StoreError
// that names the file and what was being done. SQL text is always a fixed literal: keys and values
// reach SQLite only as bound parameters.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/StoreError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sky {

// The fault a SQLite result code stands for (`systemErrno`: the operating system's error behind it).
StoreFault FaultOfSqlite(int extendedCode, int systemErrno);
// The cause in plain words for a message, e.g. "its folder /data cannot be written".
std::string DescribeFault(StoreFault fault, const std::filesystem::path& file);

class SqliteConnection {
public:
    // flags: SQLite open flags (SQLITE_OPEN_READWRITE, SQLITE_OPEN_CREATE, ...).
    SqliteConnection(const std::filesystem::path& file, int flags);
    // `name` as SQLite takes it (a "file:" URI with SQLITE_OPEN_URI); messages name `file`.
    SqliteConnection(const std::string& name, int flags, const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }

    // Throws StoreError: "<file>: <doing>: <SQLite's last message> (<the cause in plain words>)",
    // with the fault SQLite's last result code stands for.
    [[noreturn]] void Fail(std::string_view doing) const;
    // The fault behind SQLite's last result on this connection.
    StoreFault LastFault() const;
    // Opened for reading only (the file is write-protected).
    bool ReadOnly() const;

private:
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
public:
    // `shownAs`: what messages call the statement (default: its SQL text).
    SqliteStatement(const SqliteConnection& db, const char* sql, std::string_view shownAs = {});
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void BindInt64(int index, std::int64_t value);
    // The text is not copied: it must stay as it is until the statement is reset (Run and a failed
    // Step reset it).
    void BindText(int index, std::string_view text);

    // true: a row is ready; false: done. On an error the statement is reset and StoreError thrown.
    bool Step();
    // Runs a statement that returns no rows, then resets it for the next use.
    void Run();
    // Ready for the next use, bindings cleared.
    void Reset();

    int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT, ...
    std::int64_t ColumnInt64(int column) const;
    std::string_view ColumnText(int column) const;  // every byte, embedded NULs included

private:
    const SqliteConnection& db_;
    std::string sql_;  // as messages show it
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace sky
