#include "platform/store/SaveFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/store/SqliteConnection.h"
#include "platform/store/StoreError.h"

namespace sky {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

[[noreturn]] void Fail(const fs::path& file, const std::string& doing, int error) {
    const StoreFault fault = error == ENOSPC || error == EDQUOT ? StoreFault::DiskFull
                             : error == EACCES || error == EPERM || error == EROFS ? StoreFault::ReadOnly
                                                                                     : StoreFault::Other;
    throw StoreError("save file " + file.string() + ": " + doing + ": " + std::strerror(error), fault);
}

void SyncPath(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) Fail(path, "cannot open it to sync it", errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) Fail(path, "cannot sync it", error);
}

bool HasSideFiles(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : kSideFiles)
        if (fs::exists(file.string() + suffix, ec)) return true;
    return false;
}

// Lets SQLite play a log or a hot journal beside `file` into it: the first read of a connection
// rolls back a hot journal or recovers a log, a checkpoint copies the log in, and the last close
// of a database in log mode removes its log. A file that is no sound database is left as it is.
void Settle(const fs::path& file) {
    if (!HasSideFiles(file)) return;
    try {
        const SqliteConnection db(file, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(db.handle(), 5000);
        sqlite3_exec(db.handle(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_exec(db.handle(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    } catch (const StoreError&) {
        // Not a database it can open: its side files are of no use to anyone either.
    }
}

}  // namespace

fs::path ReplacementOf(const fs::path& file) { return file.string() + ".new"; }

void RemoveDatabaseFiles(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : kSideFiles) fs::remove(file.string() + suffix, ec);
}

void SyncFile(const fs::path& file) { SyncPath(file, O_RDONLY); }

void SyncFolder(const fs::path& folder) { SyncPath(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY); }

void ReplaceDatabaseFile(const fs::path& replacement, const fs::path& target) {
    Settle(replacement);
    std::error_code ec;
    fs::remove(replacement.string() + "-shm", ec);  // shared memory of no connection: holds nothing
    if (HasSideFiles(replacement))
        throw StoreError("save file " + replacement.string() + ": its log could not be played into it; " +
                         target.string() + " is unchanged");
    SyncFile(replacement);
    Settle(target);
    for (const char* suffix : kSideFiles) fs::remove(target.string() + suffix, ec);
    if (std::rename(replacement.c_str(), target.c_str()) != 0) Fail(target, "cannot put " + replacement.string() + " in its place", errno);
    SyncFolder(target.parent_path());
}

}  // namespace sky
