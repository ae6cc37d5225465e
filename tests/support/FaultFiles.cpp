/*
 * Puts a SQLite file layer in front of the default one and uses it to inject disk failures and
 * simulate power cuts. SQLite calls the free functions through the two tables filled in the
 * constructor; they forward to the one installed object or straight to the real file. Reads,
 * writes, truncations and syncs of data files pass through Planned(), which counts them and
 * decides whether they fail. Successful writes and truncations are logged in unsynced_ until a
 * sync of that path succeeds. LeaveWhatACutLeaves() uses that log to roll the files back and
 * replay a part, so it needs every file closed first.
 */
#include "support/FaultFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <new>
#include <random>
#include <stdexcept>

namespace testfaults {

const char* Name(Op op) {
    switch (op) {
        case Op::Read: return "read";
        case Op::Write: return "write";
        case Op::Sync: return "sync";
        case Op::Truncate: return "truncate";
    }
    return "?";
}

const char* Name(Failure failure) { return failure == Failure::IoError ? "I/O error" : "full disk"; }

const char* Name(Loss loss) {
    switch (loss) {
        case Loss::All: return "all unsynced writes lost";
        case Loss::Some: return "some unsynced writes lost";
        case Loss::Reordered: return "unsynced writes reordered";
        case Loss::Torn: return "last unsynced write torn";
    }
    return "?";
}

// The head of the block SQLite allocates for an open file; the real layer's own file object begins
// kRealAt bytes in. SQLite only supplies raw memory, so Open() constructs this in place and
// Close() destroys it by hand, which the string member needs.
struct FaultFiles::File {
    sqlite3_file base;  // first: what SQLite holds
    FaultFiles* owner = nullptr;
    std::string path;
    int flags = 0;
    sqlite3_file* real = nullptr;  // the real layer's file, in the same block after this
};

namespace {

// The table functions reach the object through this pointer, so it is set before the layer is
// registered and cleared only after it is unregistered.
FaultFiles* gInstalled = nullptr;

// Rounds the size of File up to a multiple of 16 so that the real file object behind it is
// aligned: a size of 72 would give 80, and 80 stays 80.
constexpr std::size_t kRealAt = (sizeof(FaultFiles::File) + 15) & ~std::size_t{15};
constexpr sqlite3_int64 kSector = 512;

// The cast holds only while `base` is the first member of File.
FaultFiles::File& Of(sqlite3_file* f) { return *reinterpret_cast<FaultFiles::File*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f).real; }

int FailureCode(Op op, Failure failure) {
    // Reading takes no space, so a full disk planned for a read falls through to the plain read
    // error.
    if (failure == Failure::DiskFull && op != Op::Read) return SQLITE_FULL;
    switch (op) {
        case Op::Read: return SQLITE_IOERR_READ;
        case Op::Write: return SQLITE_IOERR_WRITE;
        case Op::Sync: return SQLITE_IOERR_FSYNC;
        case Op::Truncate: return SQLITE_IOERR_TRUNCATE;
    }
    return SQLITE_IOERR;
}

// The file's methods: the four that can fail and close are ours, the rest go to the real file.
int MClose(sqlite3_file* f) { return Of(f).owner->Close(Of(f)); }
int MRead(sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return Of(f).owner->Read(Of(f), d, n, o); }
int MWrite(sqlite3_file* f, const void* d, int n, sqlite3_int64 o) { return Of(f).owner->Write(Of(f), d, n, o); }
int MTruncate(sqlite3_file* f, sqlite3_int64 size) { return Of(f).owner->Truncate(Of(f), size); }
int MSync(sqlite3_file* f, int flags) { return Of(f).owner->Sync(Of(f), flags); }
int MFileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int MLock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int MUnlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int MCheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int MFileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int MSectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int MDeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int MShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p);
}
int MShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void MShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int MShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// The layer argument is ignored here and in the next two functions: the installed object knows the
// real layer and passes that one on.
int VOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    return gInstalled->Open(name, file, flags, outFlags);
}
int VDelete(sqlite3_vfs*, const char* name, int syncDir) { return gInstalled->Delete(name, syncDir); }
int VGetLastError(sqlite3_vfs*, int, char*) { return gInstalled->LastError(); }

// Writes all of `bytes` at `offset` of an open descriptor.
void PutBytes(int fd, const std::string& bytes, sqlite3_int64 offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        // A call broken off by a signal wrote nothing and is repeated. A short write moves `done`
        // on and the loop sends the rest; a result of zero counts as failure, so the loop cannot
        // spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("fault files: cannot rewrite a file after a power cut");
        done += static_cast<std::size_t>(n);
    }
}

// Works both ways: a longer size extends the file with zeros, a shorter one cuts it.
void SetSize(int fd, sqlite3_int64 size) {
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0)
        throw std::runtime_error("fault files: cannot resize a file after a power cut");
}

}  // namespace

FaultFiles::FaultFiles() {
    if (gInstalled != nullptr) throw std::logic_error("fault files are installed already");
    // Has to come before the registration below, after which the default would be this layer
    // itself.
    real_ = sqlite3_vfs_find(nullptr);
    if (real_ == nullptr) throw std::runtime_error("SQLite has no default file layer");
    // Copying the real table keeps its other functions and settings, so only opening, deleting and
    // the last error are replaced.
    vfs_ = *real_;
    vfs_.zName = "faultfiles";
    vfs_.pNext = nullptr;
    // SQLite allocates this many bytes for each file, which must hold File, its padding and the
    // real layer's file object.
    vfs_.szOsFile = static_cast<int>(kRealAt) + real_->szOsFile;
    vfs_.xOpen = VOpen;
    vfs_.xDelete = VDelete;
    vfs_.xGetLastError = VGetLastError;
    // Version 2 also takes in the shared-memory methods set below, which SQLite needs for a
    // write-ahead log shared between connections.
    methods_.iVersion = 2;  // no memory-mapped reads: every byte goes through Read and Write
    methods_.xClose = MClose;
    methods_.xRead = MRead;
    methods_.xWrite = MWrite;
    methods_.xTruncate = MTruncate;
    methods_.xSync = MSync;
    methods_.xFileSize = MFileSize;
    methods_.xLock = MLock;
    methods_.xUnlock = MUnlock;
    methods_.xCheckReservedLock = MCheckReservedLock;
    methods_.xFileControl = MFileControl;
    methods_.xSectorSize = MSectorSize;
    methods_.xDeviceCharacteristics = MDeviceCharacteristics;
    methods_.xShmMap = MShmMap;
    methods_.xShmLock = MShmLock;
    methods_.xShmBarrier = MShmBarrier;
    methods_.xShmUnmap = MShmUnmap;
    gInstalled = this;
    sqlite3_vfs_register(&vfs_, 1);
}

// The real layer becomes the default again before the pointer is cleared.
FaultFiles::~FaultFiles() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    gInstalled = nullptr;
}

// The count of open files is kept, since files may stay open across this call, and so is the
// number of lost writes from the last cut.
void FaultFiles::Arm() {
    std::lock_guard lock(mutex_);
    counts_.clear();
    unsynced_.clear();
    plan_ = {};
    powerOff_ = false;
    injected_ = 0;
    lastErrno_ = 0;
}

// Replaces any earlier plan but not the counts. If five writes have already been counted, a plan
// for write 3 never fires, unless it is lasting: then the sixth write fails.
void FaultFiles::FailAt(Op op, long n, Failure failure, bool lasting) {
    std::lock_guard lock(mutex_);
    plan_ = Plan{op, n, failure, lasting, false};
}

void FaultFiles::CutPowerAt(Op op, long n) {
    if (op != Op::Write && op != Op::Sync) throw std::logic_error("a power cut comes at a write or a sync");
    std::lock_guard lock(mutex_);
    // Because the plan is lasting, a count already past `n` cuts the power at the next operation
    // of that kind.
    plan_ = Plan{op, n, Failure::IoError, true, true};
}

void FaultFiles::CutPowerNow() {
    std::lock_guard lock(mutex_);
    // A second cut while the power is off is not counted again.
    if (!powerOff_) ++injected_;
    powerOff_ = true;
}

bool FaultFiles::PowerOff() const {
    std::lock_guard lock(mutex_);
    return powerOff_;
}

// Counts and the unsynced log stay, so a later cut can still lose writes made before this call.
void FaultFiles::Disarm() {
    std::lock_guard lock(mutex_);
    plan_ = {};
    powerOff_ = false;
    lastErrno_ = 0;
}

long FaultFiles::Count(Op op) const {
    std::lock_guard lock(mutex_);
    const auto it = counts_.find(op);
    return it == counts_.end() ? 0 : it->second;
}

long FaultFiles::Injected() const {
    std::lock_guard lock(mutex_);
    return injected_;
}

long FaultFiles::LostWrites() const {
    std::lock_guard lock(mutex_);
    return lostWrites_;
}

// The caller holds mutex_. Failed operations are counted too. With a full disk planned for write
// 3, writes 1 and 2 pass, the third returns SQLITE_FULL and the fourth passes again unless the
// plan is lasting. Once the power is off, reads still succeed while the other kinds fail without
// adding to injected_, so a cut counts as one fault.
int FaultFiles::Planned(Op op) {
    const long n = ++counts_[op];
    if (powerOff_) return op == Op::Read ? SQLITE_OK : FailureCode(op, Failure::IoError);
    if (plan_.n > 0 && plan_.op == op && (n == plan_.n || (plan_.lasting && n > plan_.n))) {
        if (plan_.cut) {
            powerOff_ = true;
            ++injected_;
            return FailureCode(op, Failure::IoError);
        }
        ++injected_;
        lastErrno_ = plan_.failure == Failure::DiskFull ? ENOSPC : EIO;
        return FailureCode(op, plan_.failure);
    }
    return SQLITE_OK;
}

// Files opened without a name, and kinds such as temporary files, are not tracked: their
// operations are neither counted, failed nor logged, even with the power off.
bool FaultFiles::Tracked(const File& f) const {
    return !f.path.empty() &&
           (f.flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL)) != 0;
}

int FaultFiles::Open(const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = new (file) File{};
    f->base.pMethods = nullptr;
    f->owner = this;
    f->path = name ? name : "";
    f->flags = flags;
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealAt);
    f->real->pMethods = nullptr;
    const int rc = real_->xOpen(real_, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A layer may set the methods even when opening fails, and then its file still has to be
        // closed.
        if (f->real->pMethods != nullptr) f->real->pMethods->xClose(f->real);
        f->~File();
        // Null methods tell SQLite that there is nothing to close.
        file->pMethods = nullptr;
        return rc;
    }
    std::lock_guard lock(mutex_);
    ++openFiles_;
    f->base.pMethods = &methods_;
    return SQLITE_OK;
}

int FaultFiles::Delete(const char* name, int syncDir) {
    {
        std::lock_guard lock(mutex_);
        if (powerOff_) return SQLITE_IOERR_DELETE;
        // A new file under the same name must not inherit the log of the deleted one.
        unsynced_.erase(name);
    }
    return real_->xDelete(real_, name, syncDir);
}

int FaultFiles::LastError() const {
    std::lock_guard lock(mutex_);
    // An injected error number hides the real one until a tracked write, truncation or sync gets
    // past Planned(), or the object is armed, disarmed or settled.
    return lastErrno_ != 0 ? lastErrno_ : (real_->xGetLastError ? real_->xGetLastError(real_, 0, nullptr) : 0);
}

int FaultFiles::Read(File& f, void* data, int amount, sqlite3_int64 offset) {
    if (Tracked(f)) {
        std::lock_guard lock(mutex_);
        if (const int rc = Planned(Op::Read); rc != SQLITE_OK) return rc;
    }
    return f.real->pMethods->xRead(f.real, data, amount, offset);
}

// The lock is held from the count to the log entry, so the log has the same order as the changes
// in the file. The old size and bytes are fetched from the real file directly, which leaves the
// read count alone.
int FaultFiles::Write(File& f, const void* data, int amount, sqlite3_int64 offset) {
    if (!Tracked(f)) return f.real->pMethods->xWrite(f.real, data, amount, offset);
    std::lock_guard lock(mutex_);
    if (const int rc = Planned(Op::Write); rc != SQLITE_OK) return rc;
    lastErrno_ = 0;
    Change change;
    change.offset = offset;
    change.bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(amount));
    if (const int rc = f.real->pMethods->xFileSize(f.real, &change.sizeBefore); rc != SQLITE_OK) return rc;
    if (offset < change.sizeBefore) {
        // Only bytes that existed can be replaced: 4096 bytes written at 2048 into a file of 4096
        // save 2048. A write at or past the end saves none, and undoing it is just a resize.
        change.replaced.resize(static_cast<std::size_t>(std::min<sqlite3_int64>(amount, change.sizeBefore - offset)));
        const int rc = f.real->pMethods->xRead(f.real, change.replaced.data(), static_cast<int>(change.replaced.size()), offset);
        if (rc != SQLITE_OK) return rc;
    }
    const int rc = f.real->pMethods->xWrite(f.real, data, amount, offset);
    if (rc == SQLITE_OK) unsynced_[f.path].push_back(std::move(change));
    return rc;
}

int FaultFiles::Truncate(File& f, sqlite3_int64 size) {
    if (!Tracked(f)) return f.real->pMethods->xTruncate(f.real, size);
    std::lock_guard lock(mutex_);
    if (const int rc = Planned(Op::Truncate); rc != SQLITE_OK) return rc;
    lastErrno_ = 0;
    Change change;
    change.truncate = true;
    change.offset = size;
    if (const int rc = f.real->pMethods->xFileSize(f.real, &change.sizeBefore); rc != SQLITE_OK) return rc;
    if (size < change.sizeBefore) {
        // Saves the tail about to be cut off: going from 8192 to 4096 bytes keeps the last 4096.
        // When the file grows there is nothing to save.
        change.replaced.resize(static_cast<std::size_t>(change.sizeBefore - size));
        const int rc = f.real->pMethods->xRead(f.real, change.replaced.data(), static_cast<int>(change.replaced.size()), size);
        if (rc != SQLITE_OK) return rc;
    }
    const int rc = f.real->pMethods->xTruncate(f.real, size);
    if (rc == SQLITE_OK) unsynced_[f.path].push_back(std::move(change));
    return rc;
}

int FaultFiles::Sync(File& f, int flags) {
    if (!Tracked(f)) return f.real->pMethods->xSync(f.real, flags);
    std::lock_guard lock(mutex_);
    if (const int rc = Planned(Op::Sync); rc != SQLITE_OK) return rc;
    lastErrno_ = 0;
    const int rc = f.real->pMethods->xSync(f.real, flags);
    // A failed sync leaves the log in place, so those writes can still be lost.
    if (rc == SQLITE_OK) unsynced_.erase(f.path);  // the file's cache is on the disk, whoever wrote it
    return rc;
}

int FaultFiles::Close(File& f) {
    const int rc = f.real->pMethods->xClose(f.real);
    {
        std::lock_guard lock(mutex_);
        --openFiles_;
    }
    // Ends the object's life only; the memory belongs to SQLite.
    f.~File();
    return rc;
}

void FaultFiles::LeaveWhatACutLeaves(Loss loss, std::uint64_t seed) {
    std::lock_guard lock(mutex_);
    if (openFiles_ != 0) throw std::logic_error("a power cut is settled once every file is closed");
    lostWrites_ = 0;
    for (auto& [path, changes] : unsynced_) {
        const int fd = ::open(path.c_str(), O_RDWR);
        if (fd < 0) continue;  // deleted since: the deletion is on the disk
        // Back to what was synced, newest first.
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
            // Bytes go back before the size. For 50 bytes written at 80 into a file of 100, the 20
            // old bytes return and the file is then cut from 130 to 100. For a truncation, writing
            // the old tail lengthens the file again.
            PutBytes(fd, it->replaced, it->offset);
            SetSize(fd, it->sizeBefore);
        }
        // What reached the disk anyway.
        std::mt19937_64 random(seed ^ std::hash<std::string>{}(path));
        // Indexes into `changes`, in the order they are replayed.
        std::vector<std::size_t> landed;
        std::size_t torn = changes.size();  // the one torn, if any
        sqlite3_int64 tornBytes = 0;
        if (loss == Loss::Some || loss == Loss::Reordered) {
            for (std::size_t i = 0; i < changes.size(); ++i)
                if (random() % 2 == 0) landed.push_back(i);
            if (loss == Loss::Reordered) std::shuffle(landed.begin(), landed.end(), random);
        } else if (loss == Loss::Torn && !changes.empty()) {
            // The changes before the chosen one land whole, and those after it are lost.
            torn = static_cast<std::size_t>(random() % changes.size());
            for (std::size_t i = 0; i < torn; ++i) landed.push_back(i);
            const auto sectors = static_cast<sqlite3_int64>(changes[torn].bytes.size()) / kSector;
            // At least one sector lands and at least one is missing: 4096 bytes are 8 sectors, so
            // 1 to 7 land, 512 to 3584 bytes. A change with fewer than two whole sectors, or a
            // truncation, leaves nothing.
            tornBytes = sectors > 1 ? kSector * (1 + static_cast<sqlite3_int64>(random() % static_cast<std::uint64_t>(sectors - 1))) : 0;
        }
        for (const std::size_t i : landed) {
            const Change& c = changes[i];
            if (c.truncate)
                SetSize(fd, c.offset);
            else
                PutBytes(fd, c.bytes, c.offset);
        }
        if (torn < changes.size() && !changes[torn].truncate && tornBytes > 0)
            PutBytes(fd, changes[torn].bytes.substr(0, static_cast<std::size_t>(tornBytes)), changes[torn].offset);
        // The torn write counts as lost: with 10 changes and the one at index 6 torn, 6 landed and
        // 4 are added.
        lostWrites_ += static_cast<long>(changes.size() - landed.size());
        ::close(fd);
    }
    // What the files hold now counts as synced, so a later cut cannot undo it.
    unsynced_.clear();
    plan_ = {};
    powerOff_ = false;
    lastErrno_ = 0;
}

}  // namespace testfaults
