#include "platform/store/SqliteConnection.h"

#include <sqlite3.h>

#include "platform/store/StoreError.h"

namespace sky {

SqliteConnection::SqliteConnection(const std::filesystem::path& file, int flags) : file_(file) {
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("save file " + file_.string() + ": cannot open: " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::Fail(std::string_view doing) const {
    throw StoreError("save file " + file_.string() + ": " + std::string(doing) + ": " + sqlite3_errmsg(db_));
}

SqliteStatement::SqliteStatement(const SqliteConnection& db, const char* sql) : db_(db), sql_(sql) {
    if (sqlite3_prepare_v2(db_.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        db_.Fail("cannot prepare \"" + sql_ + "\"");
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::BindInt64(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_.Fail("cannot bind a value for \"" + sql_ + "\"");
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the text need not outlive the call.
    if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
        db_.Fail("cannot bind a text for \"" + sql_ + "\"");
    }
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Take the message before the reset can replace it.
    const std::string message = sqlite3_errmsg(db_.handle());
    Reset();
    throw StoreError("save file " + db_.file().string() + ": \"" + sql_ + "\" failed: " + message);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string_view SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view{};
}

}  // namespace sky
