// Storage faults the player can meet: a save that cannot be written for a while (write-protected,
// a full disk) plays on, says why, and saves everything once it can; a file that is not this game's
// save is refused and never modified. The faults are made by a thin SQLite file system over the real
// one (the tests run as root, whom file permissions do not stop).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/Wallet.h"
#include "core/GameManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Services.h"
#include "platform/store/SqliteStoreBackend.h"
#include "platform/store/Store.h"
#include "scene/GameHost.h"

namespace {

// What the fault file system does now.
std::atomic<bool> gReadOnly{false};  // files open for reading only
std::atomic<bool> gDiskFull{false};  // writes fail for want of room

// A copy of the default file system's struct with two entries swapped. SQLite keeps the pointer it
// is given at registration, so the struct has static lifetime.
sqlite3_vfs gFaultVfs;
// Doubles as the installed flag: null means the fault file system is not registered.
sqlite3_vfs* gRealVfs = nullptr;
// Each kind of real file (SQLite has several) gets a copy of its methods with the write replaced.
std::vector<std::pair<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>>> gMethods;

// Maps a file back to its real table by searching for the wrapped copy it carries. A file with no
// wrapped copy already has its real table, which is returned as it is.
const sqlite3_io_methods* RealMethodsOf(const sqlite3_file* f) {
    for (const auto& [real, wrapped] : gMethods)
        if (wrapped.get() == f->pMethods) return real;
    return f->pMethods;
}

// The flag is read on every call, so files already open start failing, and recover, the moment it
// changes. The other file methods stay the real ones.
int FaultWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (gDiskFull) return SQLITE_FULL;
    return RealMethodsOf(f)->xWrite(f, data, amount, offset);
}

int FaultOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Only the main database is affected, and only as it opens: a handle keeps the mode it got,
    // whatever the flag does later. Read-write and create are cleared because SQLite takes exactly
    // one access mode.
    if (gReadOnly && (flags & SQLITE_OPEN_MAIN_DB)) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = gRealVfs->xOpen(gRealVfs, name, file, flags, outFlags);
    if (rc != SQLITE_OK || file->pMethods == nullptr) return rc;
    // One wrapped table serves every file of the same kind, so reopening files does not add
    // entries.
    for (const auto& [real, wrapped] : gMethods)
        if (real == file->pMethods) {
            file->pMethods = wrapped.get();
            return rc;
        }
    // Allocated on its own so that its address holds when the vector grows; open files point at
    // it.
    auto wrapped = std::make_unique<sqlite3_io_methods>(*file->pMethods);
    wrapped->xWrite = FaultWrite;
    gMethods.emplace_back(file->pMethods, std::move(wrapped));
    file->pMethods = gMethods.back().second.get();
    return rc;
}

int FaultAccess(sqlite3_vfs*, const char* name, int what, int* result) {
    const int rc = gRealVfs->xAccess(gRealVfs, name, what, result);
    // Only the question whether the file is writable gets a forced no; whether it exists is still
    // answered truthfully.
    if (gReadOnly && what == SQLITE_ACCESS_READWRITE) *result = 0;
    return rc;
}

class FaultFiles : public ::testing::Test {
protected:
    // Registers the copy as the default, so stores opened without naming a file system go through
    // it. The real one must be looked up first: found afterwards, it would be the copy itself, and
    // FaultOpen would call itself without end.
    static void SetUpTestSuite() {
        if (gRealVfs != nullptr) return;
        gRealVfs = sqlite3_vfs_find(nullptr);
        gFaultVfs = *gRealVfs;
        gFaultVfs.zName = "fault";
        gFaultVfs.xOpen = FaultOpen;
        gFaultVfs.xAccess = FaultAccess;
        sqlite3_vfs_register(&gFaultVfs, 1);
    }
    // Makes the real file system the default again and clears the pointer, so that a later set-up
    // installs the copy anew.
    static void TearDownTestSuite() {
        sqlite3_vfs_unregister(&gFaultVfs);
        sqlite3_vfs_register(gRealVfs, 1);
        gRealVfs = nullptr;
    }
    void SetUp() override {
        gReadOnly = gDiskFull = false;
        // Process id and test name keep runs side by side out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("skyhangar-faults-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = dir_ / "save.db";
    }
    void TearDown() override {
        gReadOnly = gDiskFull = false;
        std::filesystem::remove_all(dir_);
    }
    static std::string Bytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir_;
    std::filesystem::path path_;
};

}  // namespace

TEST_F(FaultFiles, AWriteProtectedSaveIsReadAndWrittenOnceItCanBe) {
    // The temporary store is destroyed at the end of this statement, so the file exists before the
    // fault begins.
    sky::Store::OpenFile(path_)->SetInt("level", 4);  // saved on close
    gReadOnly = true;
    auto store = sky::Store::OpenFile(path_);
    EXPECT_EQ(store->GetInt("level"), 4);
    store->SetInt("level", 5);
    try {
        store->Commit();
        ADD_FAILURE() << "a write-protected save took a commit";
    } catch (const sky::StoreError& e) {
        EXPECT_EQ(e.fault(), sky::StoreFault::ReadOnly) << e.what();
        EXPECT_EQ(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
    }
    // Joins the level still pending from the failed commit; both must arrive together below.
    store->SetString("curmoney", "700");
    gReadOnly = false;
    store->Commit();  // the next try goes through, with every change since
    store.reset();
    auto reread = sky::Store::OpenFile(path_);
    EXPECT_EQ(reread->GetInt("level"), 5);
    EXPECT_EQ(reread->GetString("curmoney"), "700");
}

TEST_F(FaultFiles, AFullDiskFailsTheCommitSaysSoAndLosesNothing) {
    auto store = sky::Store::OpenFile(path_);
    store->SetInt("level", 2);
    // Puts level 2 in the file first, so the failure hits a save that already exists through a
    // handle already open.
    store->Commit();
    gDiskFull = true;
    store->SetInt("level", 3);
    try {
        store->Commit();
        ADD_FAILURE() << "a full disk took a commit";
    } catch (const sky::StoreError& e) {
        EXPECT_EQ(e.fault(), sky::StoreFault::DiskFull) << e.what();
        EXPECT_NE(std::string(e.what()).find("the disk is full"), std::string::npos) << e.what();
    }
    gDiskFull = false;
    store->Commit();
    store.reset();
    EXPECT_EQ(sky::Store::OpenFile(path_)->GetInt("level"), 3);
}

TEST_F(FaultFiles, AnotherApplicationsDatabaseIsRefusedAndLeftByteForByte) {
    // The second schema shares the save's table name but not its columns, so recognising a save by
    // the name kv alone would fail here.
    for (const char* schema : {"CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT)",
                               "CREATE TABLE kv(k TEXT, v TEXT)"}) {
        SCOPED_TRACE(schema);
        std::filesystem::remove(path_);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the bytes are taken, so the snapshot is the finished file.
        sqlite3_close(db);
        const std::string before = Bytes(path_);
        try {
            sky::Store::OpenFile(path_);
            ADD_FAILURE() << "opened another application's database";
        } catch (const sky::StoreError& e) {
            EXPECT_EQ(e.fault(), sky::StoreFault::NotASave) << e.what();
            EXPECT_NE(std::string(e.what()).find("another application's database"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Bytes(path_), before);  // not even switched to write-ahead logging
        EXPECT_FALSE(std::filesystem::exists(path_.string() + "-wal"));
    }
}

TEST_F(FaultFiles, TheGamePlaysOnWithANoticeWhileItCannotSaveAndSavesAgainWhenItCan) {
    auto store = sky::Store::OpenFile(path_);
    sky::Services services = sky::Services::Deterministic(1);
    sky::GameHost host(*store, services);
    sky::Object& notice = *host.scene().Find("Canvas/SaveNotice");
    // A second of healthy frames first, showing that the notice starts hidden.
    for (int i = 0; i < 60; ++i) host.Frame();
    EXPECT_FALSE(notice.activeSelf());
    gDiskFull = true;
    host.scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(9));
    for (int i = 0; i < 60; ++i) host.Frame();
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(host.scene().Find("Canvas/SaveNotice/Text")->GetComponent<sky::Text>()->text,
              "Progress is not being saved: the disk is full. The game keeps trying.");
    int told = 0;
    // Counts log lines over all 60 failing frames; a report per attempt would give far more than
    // 1.
    for (const auto& line : services.debugLog->Lines()) told += line.find("save failed") != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, 1) << "once, not every frame";
    gDiskFull = false;
    host.Frame();
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_TRUE(host.saveProblem().empty());
    EXPECT_EQ(store->PendingChanges(), 0u);
    // Read through a second store while the first is still open, so the 9 diamonds earned during
    // the fault must have come from a frame's commit, not from the one on closing.
    auto reread = sky::Store::OpenFile(dir_ / "save.db");
    EXPECT_EQ(reread->GetInt("jewel"), 9);
}
