#pragma once
// The locks of a save that only this process writes, kept between its commits.
//
// In write-ahead logging every transaction takes and drops byte locks in the log's shared-memory
// index (the "-shm" file): the write lock, and a reader slot whose mark it moves to the newest
// frame. That is six lock calls a commit, a frame's largest cost after the log write itself. While
// the game holds the save (the save's own lock file, see SaveLock) nobody else may write it, so
// another process never needs the write lock, nor a reader slot exclusively:
//   - the write lock is kept when SQLite lets it go, and is there at once when it asks again;
//   - a reader slot SQLite lets go is kept shared (an exclusive one is turned into a shared one),
//     so the next transaction asks the kernel only to make it exclusive and back.
// That leaves two lock calls a commit. A kept lock shuts out only writers, which may not write
// anyway; readers (the save tools) share a kept reader slot or take another one, as with any
// reader. Every other lock request on the index goes to the kernel as asked, and the database
// file's own locks are never touched. What is kept goes when the index is closed, or when the
// save is let go of while the index stays open.
//
// It works through the system-call hooks of SQLite's unix file layer (open, close and fcntl); only
// the index of a database file named here is affected, told apart by its device and inode, and
// only locks SQLite itself asks for in this process (the unix layer already sorts out the
// connections of one process among themselves before it asks the kernel).
#include <sys/types.h>

#include <filesystem>
#include <memory>

namespace sky {

class KeptLocks {
public:
    // From now on the index locks of `databaseFile` are kept as above, for as long as the object
    // lives. Call it after the connection has opened the database file and before its first
    // statement. Null when the file cannot be identified or the hooks are not there: then every
    // lock goes to the kernel as usual.
    static std::unique_ptr<KeptLocks> Of(const std::filesystem::path& databaseFile);
    // Hands back to the kernel what SQLite has let go of, and keeps nothing more.
    ~KeptLocks();
    KeptLocks(const KeptLocks&) = delete;
    KeptLocks& operator=(const KeptLocks&) = delete;

    // The lock calls that went to the kernel for kept indexes, in this process (for tests).
    static long KernelCalls();

private:
    KeptLocks(dev_t device, ino_t inode) : device_(device), inode_(inode) {}
    dev_t device_;
    ino_t inode_;
};

}  // namespace sky
