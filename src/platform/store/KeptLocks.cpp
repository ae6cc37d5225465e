#include "platform/store/KeptLocks.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <mutex>
#include <string_view>
#include <vector>

namespace sky {
namespace {

using OpenCall = int (*)(const char*, int, int);
using CloseCall = int (*)(int);
using FcntlCall = int (*)(int, int, ...);

// The index's lock bytes: the write lock, the checkpoint and recovery locks, then the reader slots
// 0 to 4. Slot 0 (reading the database file alone) is left to the kernel like the other two.
constexpr off_t kFirstLockByte = 120;
constexpr int kLockBytes = 8;
constexpr int kWriteLock = 0;
constexpr int kFirstKeptReader = 4;

enum class Held : unsigned char { None, Shared, Exclusive };

Held HeldOf(short type) { return type == F_WRLCK ? Held::Exclusive : type == F_RDLCK ? Held::Shared : Held::None; }

struct Identity {
    dev_t device;
    ino_t inode;
    bool operator==(const Identity&) const = default;
};

// One open index of a kept save: per lock byte what SQLite has asked the kernel for and what the
// kernel holds.
struct Index {
    int fd;
    Identity save;
    std::array<Held, kLockBytes> asked{};
    std::array<Held, kLockBytes> held{};
};

struct Keeper {
    std::mutex mutex;
    std::vector<Identity> saves;  // once per KeptLocks object
    std::vector<Index> indexes;
    std::atomic<bool> tracking{false};  // an index is tracked: the fast way out of every hook
    std::atomic<long> kernelCalls{0};
    OpenCall open = nullptr;
    CloseCall close = nullptr;
    FcntlCall fcntl = nullptr;
    bool hooked = false;
};

Keeper& TheKeeper() {
    static Keeper keeper;
    return keeper;
}

Index* IndexOf(Keeper& k, int fd) {
    const auto it = std::find_if(k.indexes.begin(), k.indexes.end(), [fd](const Index& i) { return i.fd == fd; });
    return it == k.indexes.end() ? nullptr : &*it;
}

int KernelLock(Keeper& k, int fd, int command, struct flock* lock) {
    k.kernelCalls.fetch_add(1, std::memory_order_relaxed);
    return k.fcntl(fd, command, lock);
}

// One lock byte SQLite asks about; the answer as fcntl gives it.
int LockByte(Keeper& k, Index& index, int command, struct flock* lock) {
    const int byte = static_cast<int>(lock->l_start - kFirstLockByte);
    const bool keepExclusive = byte == kWriteLock, keepShared = byte >= kFirstKeptReader;
    const Held wanted = HeldOf(lock->l_type);
    Held& held = index.held[static_cast<std::size_t>(byte)];
    index.asked[static_cast<std::size_t>(byte)] = wanted;
    if (wanted != Held::None && held == wanted) return 0;  // kept from before
    if (wanted == Held::None) {
        if ((keepExclusive && held == Held::Exclusive) || (keepShared && held == Held::Shared)) return 0;
        if (keepShared && held == Held::Exclusive) {
            struct flock shared = *lock;
            shared.l_type = F_RDLCK;
            if (KernelLock(k, index.fd, F_SETLK, &shared) == 0) {
                held = Held::Shared;
                return 0;
            }
        }
    }
    const int result = KernelLock(k, index.fd, command, lock);
    if (result == 0) held = wanted;
    return result;
}

int HookedOpen(const char* path, int flags, int mode) {
    Keeper& k = TheKeeper();
    const int fd = k.open(path, flags, mode);
    if (fd < 0 || path == nullptr) return fd;
    constexpr std::string_view kSuffix = "-shm";
    const std::string_view name(path);
    if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return fd;
    const int savedErrno = errno;
    std::lock_guard guard(k.mutex);
    struct stat database {};
    const std::string databasePath(name.substr(0, name.size() - kSuffix.size()));
    if (!k.saves.empty() && ::stat(databasePath.c_str(), &database) == 0) {
        const Identity id{database.st_dev, database.st_ino};
        if (std::find(k.saves.begin(), k.saves.end(), id) != k.saves.end() && IndexOf(k, fd) == nullptr) {
            k.indexes.push_back(Index{fd, id});
            k.tracking = true;
        }
    }
    errno = savedErrno;
    return fd;
}

int HookedClose(int fd) {
    Keeper& k = TheKeeper();
    if (k.tracking) {
        // The kernel drops every lock of the file when it closes, kept ones too.
        std::lock_guard guard(k.mutex);
        std::erase_if(k.indexes, [fd](const Index& i) { return i.fd == fd; });
        k.tracking = !k.indexes.empty();
    }
    return k.close(fd);
}

int HookedFcntl(int fd, int command, ...) {
    std::va_list args;
    va_start(args, command);
    void* argument = va_arg(args, void*);  // as the C library reads it: a pointer or an int
    va_end(args);
    Keeper& k = TheKeeper();
    if (!k.tracking || (command != F_SETLK && command != F_SETLKW)) return k.fcntl(fd, command, argument);
    std::lock_guard guard(k.mutex);
    Index* index = IndexOf(k, fd);
    auto* lock = static_cast<struct flock*>(argument);
    if (index == nullptr || lock->l_whence != SEEK_SET) return k.fcntl(fd, command, argument);
    // A length of 0 reaches to the end of the file; SQLite never asks for a negative one.
    const off_t first = lock->l_start;
    const off_t end = lock->l_len == 0 ? std::numeric_limits<off_t>::max() : first + lock->l_len;
    if (lock->l_len < 0 || end <= kFirstLockByte || first >= kFirstLockByte + kLockBytes)
        return k.fcntl(fd, command, argument);
    if (lock->l_len == 1) return LockByte(k, *index, command, lock);
    // Several bytes at once (a checkpoint's or a restart's exclusive locks): as asked.
    const int result = KernelLock(k, fd, command, lock);
    if (result == 0) {
        for (off_t byte = std::max(first, kFirstLockByte); byte < std::min(end, kFirstLockByte + kLockBytes); ++byte) {
            const auto at = static_cast<std::size_t>(byte - kFirstLockByte);
            index->asked[at] = index->held[at] = HeldOf(lock->l_type);
        }
    }
    return result;
}

// Puts the hooks into SQLite's unix file layer, once. False when the layer has none.
bool Hooked(Keeper& k) {
    if (k.hooked) return true;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (vfs == nullptr || vfs->iVersion < 3 || vfs->xSetSystemCall == nullptr || vfs->xGetSystemCall == nullptr ||
        std::strcmp(vfs->zName, "unix") != 0)
        return false;
    k.open = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
    k.close = reinterpret_cast<CloseCall>(vfs->xGetSystemCall(vfs, "close"));
    k.fcntl = reinterpret_cast<FcntlCall>(vfs->xGetSystemCall(vfs, "fcntl"));
    if (k.open == nullptr || k.close == nullptr || k.fcntl == nullptr) return false;
    const bool set = vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(HookedOpen)) == SQLITE_OK &&
                     vfs->xSetSystemCall(vfs, "close", reinterpret_cast<sqlite3_syscall_ptr>(HookedClose)) == SQLITE_OK &&
                     vfs->xSetSystemCall(vfs, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(HookedFcntl)) == SQLITE_OK;
    if (!set) {
        // Back to the layer's own calls; nothing has been kept yet.
        vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(k.open));
        vfs->xSetSystemCall(vfs, "close", reinterpret_cast<sqlite3_syscall_ptr>(k.close));
        vfs->xSetSystemCall(vfs, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(k.fcntl));
        return false;
    }
    k.hooked = true;
    return true;
}

}  // namespace

std::unique_ptr<KeptLocks> KeptLocks::Of(const std::filesystem::path& databaseFile) {
    struct stat database {};
    if (::stat(databaseFile.c_str(), &database) != 0) return nullptr;
    Keeper& k = TheKeeper();
    std::lock_guard guard(k.mutex);
    if (!Hooked(k)) return nullptr;
    k.saves.push_back(Identity{database.st_dev, database.st_ino});
    return std::unique_ptr<KeptLocks>(new KeptLocks(database.st_dev, database.st_ino));
}

KeptLocks::~KeptLocks() {
    Keeper& k = TheKeeper();
    std::lock_guard guard(k.mutex);
    const Identity id{device_, inode_};
    if (const auto it = std::find(k.saves.begin(), k.saves.end(), id); it != k.saves.end()) k.saves.erase(it);
    if (std::find(k.saves.begin(), k.saves.end(), id) != k.saves.end()) return;  // kept for another
    for (Index& index : k.indexes) {
        if (!(index.save == id)) continue;
        for (std::size_t byte = 0; byte < kLockBytes; ++byte) {
            if (index.held[byte] == index.asked[byte]) continue;
            struct flock lock {};
            lock.l_type = index.asked[byte] == Held::Shared ? F_RDLCK : F_UNLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = kFirstLockByte + static_cast<off_t>(byte);
            lock.l_len = 1;
            if (KernelLock(k, index.fd, F_SETLK, &lock) == 0) index.held[byte] = index.asked[byte];
        }
    }
    std::erase_if(k.indexes, [&](const Index& i) { return i.save == id; });
    k.tracking = !k.indexes.empty();
}

long KeptLocks::KernelCalls() { return TheKeeper().kernelCalls.load(); }

}  // namespace sky
