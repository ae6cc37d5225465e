/*
 * Opens SQLite databases, runs prepared statements on them and turns SQLite's error codes into
 * StoreError. A statement is prepared once, then bound, stepped and reset for reuse; it keeps a
 * reference to its connection, so the connection must outlive it. Failures take their message and
 * cause from the connection's last error, which a later call on the same connection can replace,
 * so both are read before anything else runs.
 */
#include "platform/store/SqliteConnection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include "platform/store/StoreError.h"

namespace sky {

// The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff
// gives 10, SQLITE_IOERR.
StoreFault FaultOfSqlite(int extendedCode, int systemErrno) {
    switch (extendedCode & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return StoreFault::ReadOnly;
        case SQLITE_FULL: return StoreFault::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreFault::Busy;
        case SQLITE_NOTADB: return StoreFault::NotASave;
        case SQLITE_CORRUPT: return StoreFault::Damaged;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            // What the operating system said tells these apart.
            if (systemErrno == ENOSPC || systemErrno == EDQUOT) return StoreFault::DiskFull;
            if (systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS) return StoreFault::ReadOnly;
            return StoreFault::Other;
        default: return StoreFault::Other;
    }
}

// For ReadOnly the disk is probed now, not when the write failed, so the wording can differ from
// the original cause. The folder comes first because SQLite also creates its log or journal there.
std::string DescribeFault(StoreFault fault, const std::filesystem::path& file) {
    switch (fault) {
        case StoreFault::ReadOnly: {
            const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
            if (::access(dir.c_str(), W_OK) != 0) return "its folder " + dir.string() + " cannot be written";
            std::error_code ec;
            if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) return "the file is read-only";
            return "the disk cannot be written";
        }
        case StoreFault::DiskFull: return "the disk is full";
        case StoreFault::Busy: return "another program holds the file";
        case StoreFault::NotASave: return "it is not this game's save";
        case StoreFault::Damaged: return "it is damaged";
        case StoreFault::Other: break;
    }
    return "an unexpected error";
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, int flags) : SqliteConnection(file.string(), flags, file) {}

// SQLite usually hands back a handle even when opening fails, and it must still be closed. The
// destructor does not run after a throw here, so the message and fault are taken first and the
// handle is closed by hand. Without a handle only the result code is left to describe.
SqliteConnection::SqliteConnection(const std::string& name, int flags, const std::filesystem::path& file) : file_(file) {
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const StoreFault fault = FaultOfSqlite(db_ ? sqlite3_extended_errcode(db_) : rc, db_ ? sqlite3_system_errno(db_) : 0);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("save file " + file_.string() + ": cannot open: " + message + " (" + DescribeFault(fault, file_) + ")",
                         fault);
    }
    sqlite3_extended_result_codes(db_, 1);
}

// sqlite3_close refuses while a statement is unfinalized, so statements must be destroyed first.
SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

StoreFault SqliteConnection::LastFault() const {
    return FaultOfSqlite(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_));
}

bool SqliteConnection::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

void SqliteConnection::Fail(std::string_view doing) const {
    const StoreFault fault = LastFault();
    throw StoreError("save file " + file_.string() + ": " + std::string(doing) + ": " + sqlite3_errmsg(db_) + " (" +
                         DescribeFault(fault, file_) + ")",
                     fault);
}

// Only the first statement in the text is compiled. SQLite keeps its own copy, so a temporary
// string may be passed as the SQL.
SqliteStatement::SqliteStatement(const SqliteConnection& db, const char* sql, std::string_view shownAs)
    : db_(db), sql_(shownAs.empty() ? std::string_view(sql) : shownAs) {
    if (sqlite3_prepare_v2(db_.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        db_.Fail("cannot prepare \"" + sql_ + "\"");
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// Parameters count from 1, and binding fails on a statement that has been stepped but not reset.
void SqliteStatement::BindInt64(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_.Fail("cannot bind a value for \"" + sql_ + "\"");
}

// A view with a null data pointer binds NULL, not an empty text.
void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_STATIC: SQLite reads the bytes where they are, without a copy (see the header).
    if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
        db_.Fail("cannot bind a text for \"" + sql_ + "\"");
    }
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Take the message and the cause before the reset can replace them.
    const std::string message = sqlite3_errmsg(db_.handle());
    const StoreFault fault = FaultOfSqlite(rc == SQLITE_ERROR ? sqlite3_extended_errcode(db_.handle()) : rc,
                                           sqlite3_system_errno(db_.handle()));
    Reset();
    throw StoreError("save file " + db_.file().string() + ": \"" + sql_ + "\" failed: " + message + " (" +
                         DescribeFault(fault, db_.file()) + ")",
                     fault);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

// sqlite3_reset repeats the last step's error, which Step has already thrown, so its result is
// ignored. It keeps the bindings; clearing them drops pointers into the caller's text.
void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

// SQLite converts other types, so NULL or a non-numeric text reads as 0; check ColumnType first.
std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

// The text is fetched before its size, since fetching may convert the value and change its length.
// The view lasts only until the next Step or Reset, and NULL gives an empty one.
std::string_view SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view{};
}

}  // namespace sky
