#pragma once
// A SQLite file layer for tests that stands between SQLite and the real one and makes the disk
// misbehave on cue:
//   - the Nth read, write, sync or truncate (counted from Arm) fails with an I/O error or a full
//     disk, once or from then on;
//   - a power cut at the Nth write or sync: that operation and everything after it never reach
//     the files, and once every file is closed, what had not been synced is lost as a disk may lose
//     it: all of it, some of it, in another order, or with the last write torn part-way through a
//     page.
// While installed it is SQLite's default layer, so the store opens its save through it unchanged.
//
// Every file SQLite opens for data (the database, its write-ahead log, a rollback journal) keeps a
// log of its writes and truncations since its last sync, with what each replaced, by path: a file
// closed without a sync keeps its log, as the disk's cache would keep the data. The shared-memory
// index is not data (SQLite rebuilds it from the log when a save is opened after a cut) and passes
// through untouched, as do file creation and deletion, which count as on the disk at once. The real
// file always holds every write; a cut first undoes the unsynced ones, newest first, and then puts
// back the part that reached the disk.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace testfaults {

enum class Op { Read, Write, Sync, Truncate };
inline constexpr Op kAllOps[] = {Op::Read, Op::Write, Op::Sync, Op::Truncate};
const char* Name(Op op);

enum class Failure { IoError, DiskFull };
const char* Name(Failure failure);

// What a power cut leaves of the writes not yet synced.
enum class Loss {
    All,        // none of them reached the disk
    Some,       // each one did or did not, in the order written
    Reordered,  // some did, in any order (a later write over the same bytes may land first)
    Torn,       // the first ones did, in order, the last of them only part-way (whole 512-byte sectors)
};
inline constexpr Loss kAllLosses[] = {Loss::All, Loss::Some, Loss::Reordered, Loss::Torn};
const char* Name(Loss loss);

class FaultFiles {
public:
    // Becomes SQLite's default file layer, over the one that was the default. One at a time.
    FaultFiles();
    // Puts the previous default back. Every connection through it must be closed by then.
    ~FaultFiles();
    FaultFiles(const FaultFiles&) = delete;
    FaultFiles& operator=(const FaultFiles&) = delete;

    // Starts counting operations from zero, with no fault planned and the power on; the files as
    // they are now count as on the disk.
    void Arm();
    // The Nth operation of its kind from Arm (1-based) fails with `failure`; with `lasting`, every
    // one after it too (a disk that stays full).
    void FailAt(Op op, long n, Failure failure, bool lasting = false);
    // The power goes at the Nth write or sync from Arm: it and everything after it fail and reach
    // nothing. LeaveWhatACutLeaves() then decides what the disk kept.
    void CutPowerAt(Op op, long n);
    // The power goes now.
    void CutPowerNow();
    bool PowerOff() const;

    // After a cut, with every file closed: turns the real files into what the disk kept, choosing
    // with `seed` where the loss leaves a choice. Then the power is on again, nothing planned.
    void LeaveWhatACutLeaves(Loss loss, std::uint64_t seed);
    // The power on and no fault planned, without changing any file (the files keep every write).
    void Disarm();

    // Operations of a kind since Arm (performed or failed).
    long Count(Op op) const;
    // Faults injected since Arm: failed operations, and a power cut as one.
    long Injected() const;
    // Writes lost or torn by the last cut (for the report of a sweep).
    long LostWrites() const;

    // The file layer's parts (SQLite calls them through plain function pointers).
    struct File;
    int Open(const char* name, sqlite3_file* file, int flags, int* outFlags);
    int Delete(const char* name, int syncDir);
    int LastError() const;
    int Read(File& f, void* data, int amount, sqlite3_int64 offset);
    int Write(File& f, const void* data, int amount, sqlite3_int64 offset);
    int Truncate(File& f, sqlite3_int64 size);
    int Sync(File& f, int flags);
    int Close(File& f);

private:
    // One write or truncation not yet synced: what it did and what it replaced.
    struct Change {
        bool truncate = false;
        sqlite3_int64 offset = 0;     // a write's place; a truncation's new size
        std::string bytes;            // what a write wrote
        std::string replaced;         // what was there before, from `offset` on (as far as the file went)
        sqlite3_int64 sizeBefore = 0;
    };
    // The fault planned for this operation now, counting it: SQLITE_OK when none.
    int Planned(Op op);
    bool Tracked(const File& f) const;

    mutable std::recursive_mutex mutex_;
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    sqlite3_io_methods methods_{};
    std::map<std::string, std::vector<Change>> unsynced_;  // by path
    std::map<Op, long> counts_;
    struct Plan {
        Op op = Op::Write;
        long n = 0;  // 0: none
        Failure failure = Failure::IoError;
        bool lasting = false;
        bool cut = false;
    } plan_;
    bool powerOff_ = false;
    int openFiles_ = 0;
    long injected_ = 0;
    long lostWrites_ = 0;
    int lastErrno_ = 0;
};

}  // namespace testfaults
