#include "platform/store/SqliteStoreBackend.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/store/KeptLocks.h"
#include "platform/store/LogCheckpointer.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/StoreError.h"

namespace sky {
namespace {

enum class StoredType : std::int64_t { Int = 1, Float = 2, Text = 3 };

// Another writer (a second store on the same file) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 5000;

std::filesystem::path PreparedLocation(const std::filesystem::path& file) {
    const auto dir = file.parent_path();
    if (!dir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (error) {
            const bool denied = error == std::errc::permission_denied || error == std::errc::read_only_file_system;
            throw StoreError("save file " + file.string() + ": cannot create its folder: " + error.message(),
                             denied ? StoreFault::ReadOnly : StoreFault::Other);
        }
    }
    return file;
}

// Rows of a one-column PRAGMA joined by newlines.
std::string PragmaReport(const SqliteConnection& db, const char* pragma) {
    SqliteStatement check(db, pragma);
    std::string report;
    while (check.Step()) {
        if (!report.empty()) report += '\n';
        report += check.ColumnText(0);
    }
    return report;
}

// The tables a save may hold: ours, or none yet (a new file).
void CheckIsASave(const SqliteConnection& db) {
    SqliteStatement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (tables.Step()) {
        const std::string_view name = tables.ColumnText(0);
        if (name != "kv")
            throw StoreError("save file " + db.file().string() + " holds a table \"" + std::string(name) +
                                 "\": it is another application's database, not this game's save",
                             StoreFault::NotASave);
    }
    SqliteStatement columns(db, "SELECT name FROM pragma_table_info('kv')");
    std::string found;
    while (columns.Step()) found += std::string(columns.ColumnText(0)) + ",";
    if (!found.empty() && found != "key,type,value,")
        throw StoreError("save file " + db.file().string() + ": its table kv has the columns " + found +
                             " not a save's: it is another application's database",
                         StoreFault::NotASave);
}

// The first statements on a new connection are where SQLite finds out that the file is no database.
// Everything that only reads comes first: a file refused here is left exactly as it was (the switch
// to write-ahead logging rewrites the file's header).
void Configure(const SqliteConnection& db) {
    sqlite3_busy_timeout(db.handle(), kBusyTimeoutMs);
    const std::string health = PragmaReport(db, "PRAGMA quick_check");
    if (health != "ok") throw StoreError("save file " + db.file().string() + " is damaged: " + health, StoreFault::Damaged);
    CheckIsASave(db);
    // A write-protected file is read as it is and written once it can be (see Apply).
    if (db.ReadOnly()) return;
    const std::string mode = PragmaReport(db, "PRAGMA journal_mode=WAL");
    if (mode != "wal") {
        throw StoreError("save file " + db.file().string() + ": cannot switch to write-ahead logging (mode is \"" +
                         mode + "\")");
    }
    SqliteStatement(db, "PRAGMA synchronous=NORMAL").Run();
    SqliteStatement(db,
                    "CREATE TABLE IF NOT EXISTS kv("
                    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")
        .Run();
}

void Configured(const SqliteConnection& db) {
    try {
        Configure(db);
    } catch (const StoreError& e) {
        // Only a file that is no save or a damaged one is the file's fault; the rest say their cause.
        const bool theFile = e.fault() == StoreFault::NotASave || e.fault() == StoreFault::Damaged;
        throw StoreError(std::string(e.what()) + (theFile ? " (it is damaged or is not a save; it was left as it is)"
                                                          : " (the file was left as it is)"),
                         e.fault());
    }
}

// What is told of each row that cannot be read; null: nothing (a backup read for its summary).
using SkippedRows = std::vector<std::string>;

void SkipRow(SkippedRows* skipped, const std::filesystem::path& file, std::string_view key, std::string_view why) {
    if (skipped == nullptr) return;
    const std::string line = "save file " + file.string() + ": skipping key \"" + std::string(key) + "\": " + std::string(why);
    std::cerr << line << '\n';
    skipped->push_back(line);
}

// One row as a value, or nothing (with a message) when it cannot be one.
std::optional<StoreValue> ReadValue(const SqliteStatement& row, SkippedRows* skipped, const std::filesystem::path& file,
                                    std::string_view key) {
    if (row.ColumnType(1) != SQLITE_INTEGER) {
        SkipRow(skipped, file, key, "its type is not a number");
        return std::nullopt;
    }
    const std::int64_t type = row.ColumnInt64(1);
    const int kind = row.ColumnType(2);
    if (type == static_cast<std::int64_t>(StoredType::Int) || type == static_cast<std::int64_t>(StoredType::Float)) {
        if (kind != SQLITE_INTEGER) {
            SkipRow(skipped, file, key, "its value is not an integer");
            return std::nullopt;
        }
        const std::int64_t raw = row.ColumnInt64(2);
        if (type == static_cast<std::int64_t>(StoredType::Int)) {
            if (raw < std::numeric_limits<std::int32_t>::min() || raw > std::numeric_limits<std::int32_t>::max()) {
                SkipRow(skipped, file, key, "its integer is out of the 32-bit range");
                return std::nullopt;
            }
            return static_cast<std::int32_t>(raw);
        }
        if (raw < 0 || raw > std::numeric_limits<std::uint32_t>::max()) {
            SkipRow(skipped, file, key, "its float bits are out of the 32-bit range");
            return std::nullopt;
        }
        return std::bit_cast<float>(static_cast<std::uint32_t>(raw));
    }
    if (type == static_cast<std::int64_t>(StoredType::Text)) {
        if (kind != SQLITE_TEXT) {
            SkipRow(skipped, file, key, "its value is not a text");
            return std::nullopt;
        }
        return std::string(row.ColumnText(2));
    }
    SkipRow(skipped, file, key, "unknown type " + std::to_string(type));
    return std::nullopt;
}

// Row `row` (0-based) of an upsert's VALUES list: its key, type and value.
void BindRow(SqliteStatement& upsert, int row, std::string_view key, const StoreValue& value) {
    const int first = 3 * row + 1;
    upsert.BindText(first, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        upsert.BindInt64(first + 1, static_cast<std::int64_t>(StoredType::Int));
        upsert.BindInt64(first + 2, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        upsert.BindInt64(first + 1, static_cast<std::int64_t>(StoredType::Float));
        upsert.BindInt64(first + 2, std::bit_cast<std::uint32_t>(*f));
    } else {
        upsert.BindInt64(first + 1, static_cast<std::int64_t>(StoredType::Text));
        upsert.BindText(first + 2, std::get<std::string>(value));
    }
}

// Writes `rows` values in one statement: a frame that writes thousands of keys at once (the first
// run's rivals) spends a third less time in SQLite than with a statement a key, and a frame of a
// few keys is one statement, which SQLite runs as a transaction of its own.
std::string UpsertSql(int rows) {
    std::string sql = "INSERT INTO kv(key, type, value) VALUES ";
    for (int row = 0; row < rows; ++row) sql += row == 0 ? "(?, ?, ?)" : ", (?, ?, ?)";
    return sql + " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
}

constexpr int kBatchRows = 64;

// A log this long is copied into the database (SQLite's own default).
constexpr int kLogFramesBeforeCheckpoint = 1000;

// Called by SQLite after every commit of the game's connection, with the frames now in the log.
int LogGrew(void* checkpointer, sqlite3* db, const char*, int frames) {
    auto& thread = *static_cast<LogCheckpointer*>(checkpointer);
    if (frames < kLogFramesBeforeCheckpoint) {
        thread.TakeFinished();  // the log started over: what the thread did is done with
        return SQLITE_OK;
    }
    if (thread.TakeFinished()) {
        // The thread has copied the log up to the frames committed while it ran; copying those
        // here lets the next commit start the log over.
        if (const auto quiet = thread.HoldIfIdle(); quiet.owns_lock()) {
            sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            return SQLITE_OK;
        }
    }
    thread.Request();
    return SQLITE_OK;
}

// Every row of the kv table as values; the rows that cannot be read are told in `skipped`.
StoreValues LoadRows(const SqliteConnection& db, SkippedRows* skipped) {
    StoreValues values;
    // A write-protected new file has no table yet.
    SqliteStatement hasTable(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'");
    if (!hasTable.Step()) return values;
    SqliteStatement rows(db, "SELECT key, type, value FROM kv");
    while (rows.Step()) {
        if (rows.ColumnType(0) != SQLITE_TEXT) {
            SkipRow(skipped, db.file(), rows.ColumnText(0), "the key is not a text");
            continue;
        }
        const std::string_view key = rows.ColumnText(0);
        if (auto value = ReadValue(rows, skipped, db.file(), key)) values.emplace(std::string(key), std::move(*value));
    }
    return values;
}

}  // namespace

// The connection with its statements; the writing ones only when the file can be written.
struct SqliteStoreBackend::Connection {
    // The store is used from one thread at a time, so SQLite need not guard the connection.
    Connection(const std::filesystem::path& file, SaveWriters writers)
        : db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX),
          kept(writers == SaveWriters::OnlyThisStore ? KeptLocks::Of(file) : nullptr) {
        Configured(db);
        if (db.ReadOnly()) return;
        begin.emplace(db, "BEGIN IMMEDIATE");
        commit.emplace(db, "COMMIT");
        rollback.emplace(db, "ROLLBACK");
        eraseAll.emplace(db, "DELETE FROM kv");
        upserts.resize(kBatchRows + 1);
        if (writers == SaveWriters::OnlyThisStore) {
            // The game's save: checkpoints on a thread of their own instead of in the frame that
            // fills the log (this hook replaces SQLite's automatic checkpoint).
            checkpointer = std::make_unique<LogCheckpointer>(file);
            sqlite3_wal_hook(db.handle(), LogGrew, checkpointer.get());
        }
    }
    bool writable() const { return !upserts.empty(); }

    // The statement that writes `rows` keys (1 to kBatchRows), made the first time it is needed.
    SqliteStatement& Upsert(std::size_t rows) {
        auto& statement = upserts[rows];
        // Named alike whatever their number of rows, so that a failure reads the same every frame.
        if (!statement)
            statement = std::make_unique<SqliteStatement>(db, UpsertSql(static_cast<int>(rows)).c_str(),
                                                          "INSERT INTO kv(key, type, value) VALUES (?, ?, ?), ... ON "
                                                          "CONFLICT(key) DO UPDATE");
        return *statement;
    }

    // Writes `rows` keys from `write` on in one statement.
    void Write(StoreValues::const_iterator& write, std::size_t rows) {
        SqliteStatement& upsert = Upsert(rows);
        for (int row = 0; row < static_cast<int>(rows); ++row, ++write) BindRow(upsert, row, write->first, write->second);
        upsert.Run();
    }

    // Declared first: statements are finalized, and kept locks let go of, before the connection closes.
    SqliteConnection db;
    std::unique_ptr<KeptLocks> kept;
    std::unique_ptr<LogCheckpointer> checkpointer;  // stopped before the connection closes
    std::optional<SqliteStatement> begin, commit, rollback, eraseAll;
    std::vector<std::unique_ptr<SqliteStatement>> upserts;  // by the number of keys they write
};

SqliteStoreBackend::SqliteStoreBackend(const std::filesystem::path& file, SaveWriters writers)
    : file_(PreparedLocation(file)), writers_(writers), connection_(std::make_unique<Connection>(file_, writers)) {}

SqliteStoreBackend::~SqliteStoreBackend() = default;

bool SqliteStoreBackend::Writable() const { return connection_->writable(); }

StoreValues SqliteStoreBackend::LoadAll() {
    skipped_.clear();
    return LoadRows(connection_->db, &skipped_);
}

void SqliteStoreBackend::Apply(const StoreChanges& changes) {
    if (changes.empty()) return;
    if (!connection_->writable()) {
        // Opened write-protected: perhaps it can be written now. The new connection checks the file
        // again; the changes since the save was read are all still pending (the store keeps them
        // until a commit succeeds), so nothing is lost by reopening.
        auto reopened = std::make_unique<Connection>(file_, writers_);
        if (!reopened->writable())
            throw StoreError("save file " + file_.string() + ": cannot save: " + DescribeFault(StoreFault::ReadOnly, file_),
                             StoreFault::ReadOnly);
        connection_ = std::move(reopened);
    }
    Connection& c = *connection_;
    auto write = changes.writes.begin();
    constexpr auto kBatch = static_cast<std::size_t>(kBatchRows);
    // The usual frame: a few keys, one statement and so one transaction, all or nothing.
    if (!changes.eraseAll && changes.writes.size() <= kBatch) {
        c.Write(write, changes.writes.size());
        return;
    }
    c.begin->Run();
    try {
        if (changes.eraseAll) c.eraseAll->Run();
        // Whole batches, then the rest in one statement. The keys of a batch are distinct (they
        // come from a map), so no row of it overrides another.
        for (std::size_t left = changes.writes.size(); left > 0;) {
            const std::size_t rows = std::min(left, kBatch);
            c.Write(write, rows);
            left -= rows;
        }
        c.commit->Run();
    } catch (...) {
        // Undo the partial frame; if even that fails, SQLite rolls back when the connection closes.
        if (!sqlite3_get_autocommit(c.db.handle())) {
            try {
                c.rollback->Run();
            } catch (const StoreError& e) {
                std::cerr << e.what() << '\n';
            }
        }
        throw;
    }
}

void SqliteStoreBackend::MakeDurable() {
    // Opened write-protected, nothing has been written yet that could be lost.
    if (!connection_->writable()) return;
    const SqliteConnection& db_ = connection_->db;
    // Not beside a checkpoint of the game's own thread, which would make this one busy.
    const auto quiet = connection_->checkpointer ? connection_->checkpointer->Hold() : std::unique_lock<std::mutex>();
    // A full checkpoint copies every committed frame of the log into the database: the log is
    // synced before, the database after. It answers (busy, frames in the log, frames copied).
    SqliteStatement checkpoint(db_, "PRAGMA wal_checkpoint(FULL)");
    if (!checkpoint.Step()) throw StoreError("save file " + db_.file().string() + ": the checkpoint gave no answer");
    const std::int64_t busy = checkpoint.ColumnInt64(0), log = checkpoint.ColumnInt64(1),
                       copied = checkpoint.ColumnInt64(2);
    if (busy != 0 || copied != log) {
        throw StoreError("save file " + db_.file().string() + ": could not be synced to disk (" +
                         std::to_string(copied) + " of " + std::to_string(log) + " log pages copied" +
                         (busy != 0 ? ", another connection was busy)" : ")"));
    }
}

std::string CheckSqliteStoreIntegrity(const std::filesystem::path& file) {
    const SqliteConnection db(file, SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(db.handle(), kBusyTimeoutMs);
    return PragmaReport(db, "PRAGMA integrity_check");
}

}  // namespace sky

namespace sky {

namespace {

// A file no program writes any more (a backup), opened so that reading it writes nothing, neither
// the file nor anything beside it: no lock, no log, no shared-memory file. A missing file is an
// error here, never a new database.
std::unique_ptr<SqliteConnection> OpenUnchanging(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw StoreError("save file " + file.string() + ": there is no such file", StoreFault::Other);
    // The URI form asks for the immutable open; the path is percent-encoded where it must be.
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    uri += "?immutable=1";
    return std::make_unique<SqliteConnection>(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, file);
}

}  // namespace

StoreValues ReadSqliteStoreSnapshot(const std::filesystem::path& file) {
    const auto db = OpenUnchanging(file);
    const std::string health = PragmaReport(*db, "PRAGMA integrity_check");
    if (health != "ok") throw StoreError("save file " + file.string() + " is damaged: " + health, StoreFault::Damaged);
    CheckIsASave(*db);
    // Rows a game would skip are left out here too (without a word: the summary is of what a game
    // would read).
    return LoadRows(*db, nullptr);
}

void CopySqliteStore(const std::filesystem::path& from, const std::filesystem::path& to, CopySource source) {
    const auto unchanging = source == CopySource::Unchanging ? OpenUnchanging(from) : nullptr;
    const auto live = source == CopySource::Live ? std::make_unique<SqliteConnection>(from, SQLITE_OPEN_READONLY) : nullptr;
    const SqliteConnection& sourceDb = unchanging ? *unchanging : *live;
    sqlite3_busy_timeout(sourceDb.handle(), kBusyTimeoutMs);
    const SqliteConnection target(PreparedLocation(to), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* copy = sqlite3_backup_init(target.handle(), "main", sourceDb.handle(), "main");
    if (copy == nullptr) target.Fail("copying " + from.string() + " in");
    const int stepped = sqlite3_backup_step(copy, -1);  // every page in one go: a save is small
    const int finished = sqlite3_backup_finish(copy);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) target.Fail("copying " + from.string() + " in");
}

}  // namespace sky
