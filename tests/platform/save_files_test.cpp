// Putting a whole save in place of another: whatever log or hot journal the old file left beside it
// is played into the old file or removed, never taken for the new file's.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/SaveFiles.h"
#include "platform/store/Store.h"
#include "support/SaveOnDisk.h"

namespace {

namespace fs = std::filesystem;

// Runs `work` in a child process that ends without closing anything, as a killed game does.
template <typename Work>
void InAKilledProcess(Work work) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void Exec(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

sky::StoreValues Written(const fs::path& file, int jewel) {
    auto store = sky::Store::OpenFile(file);
    store->SetInt("jewel", jewel);
    store->SetString("curmoney", std::string(3000, '7'));
    store->CommitDurably();
    return store->Values();
}

}  // namespace

TEST(SaveFiles, AReplacementIsNeverRolledBackOrOverwrittenByTheOldFilesLogOrJournal) {
    testsave::TempFolder dir;
    const fs::path save = dir.path() / "save.db", replacement = sky::ReplacementOf(save);

    // The old save's log holds commits not yet copied into it (the game was killed).
    Written(save, 1);
    InAKilledProcess([&] {
        auto store = sky::Store::OpenFile(save);
        for (int i = 0; i < 50; ++i) store->SetString("k" + std::to_string(i), std::string(2000, 'a' + i % 26));
        store->SetInt("jewel", 2);
        store->Commit();
        ::_exit(0);  // no close, no checkpoint
    });
    ASSERT_TRUE(fs::exists(save.string() + "-wal"));
    const sky::StoreValues fresh = Written(replacement, 3);
    sky::ReplaceDatabaseFile(replacement, save);
    EXPECT_FALSE(fs::exists(replacement));
    for (const char* side : {"-wal", "-journal"}) EXPECT_FALSE(fs::exists(save.string() + side)) << side;
    EXPECT_EQ(sky::Store::CheckIntegrity(save), "ok");
    EXPECT_TRUE(sky::Store::OpenFile(save)->Values() == fresh) << "the old log was played into the new file";

    // The old save in rollback mode, left with a hot journal by a transaction that never ended.
    sky::RemoveDatabaseFiles(save);
    InAKilledProcess([&] {
        sqlite3* db = nullptr;
        sqlite3_open(save.c_str(), &db);
        Exec(db, "PRAGMA journal_mode=DELETE");
        Exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
        Exec(db, "BEGIN");
        for (int i = 0; i < 200; ++i)
            Exec(db, ("INSERT INTO kv VALUES('k" + std::to_string(i) + "', 3, '" + std::string(900, 'x') + "')").c_str());
        Exec(db, "PRAGMA cache_size=1");  // spill: pages of the open transaction reach the file
        Exec(db, "UPDATE kv SET value = 'y'");
        ::_exit(0);
    });
    ASSERT_TRUE(fs::exists(save.string() + "-journal"));
    const sky::StoreValues other = Written(replacement, 4);
    sky::ReplaceDatabaseFile(replacement, save);
    EXPECT_FALSE(fs::exists(save.string() + "-journal"));
    EXPECT_EQ(sky::Store::CheckIntegrity(save), "ok");
    EXPECT_TRUE(sky::Store::OpenFile(save)->Values() == other) << "the old journal rolled the new file back";
}
