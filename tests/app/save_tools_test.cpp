// The save tools as a player uses them: show, export, import into another folder, and the refusals
// that leave the save as it was.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/store/KeptLocks.h"
#include "platform/store/SaveLock.h"
#include "platform/store/Store.h"
#include "support/RunBinary.h"
#include "support/SaveOnDisk.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("skyhangar_save_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    return dir;
}

std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

// A played save: two quick buys, an airplane flying, stars as the counter keeps them.
fs::path PlayedSave(const std::string& name) {
    const fs::path dir = Scratch(name);
    const auto script = testrun::WriteScript(name + ".txt", R"(set level int 5
set maxAirplaneLevel int 5
set curmoney text 90000
set starCount text 12,345K
set GirdGrid1 text 3/False
set GirdGrid2 text 3/False
wait 1.5
tap MaininterfaceShop
tap MaininterfaceShop
drag Grid1 Trackorigin
wait 3
)");
    const auto r = testrun::Run("run " + Q(script) + " --data " + Q(dir));
    EXPECT_EQ(r.status, 0) << r.err;
    fs::remove(script);
    return dir;
}

// A save file with the keys every game has from its first frame on, and `extra` ("\"jewel\":{\"i\":3}").
std::string WholeGameJson(const std::string& extra = "") {
    return R"({"level":{"i":9},"leveltempo":{"i":0},"curmoney":{"s":"500"},"curmoneyAll":{"s":"500"},)"
           R"("playerName":{"s":"x"},"jewel":{"i":0},"starCount":{"s":"0"},"GirdGrid1":{"s":"1/False"})" +
           (extra.empty() ? "" : "," + extra) + "}";
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The files of a data folder named like `prefix`*, by name.
std::vector<fs::path> FilesLike(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// Kills of a command at every call of the file operations that change a file, one kill a run: the
// process is killed (as by a power button or the system) at the Nth call of one of them, for N = 1
// up to the first run that is not killed. Each killed run starts from a fresh copy of `from` and
// is then checked by `check` on the folder it left. Gives the number of kill points covered.
// (SQLite writes its files with pwrite64; a plain write is the terminal's or a log's.)
constexpr const char* kFileCalls[] = {"pwrite64", "fsync", "fdatasync", "ftruncate", "rename", "unlink"};

bool CanKillAtFileCalls() {
    return std::system("strace -qq -o /dev/null -e trace=write -e inject=write:signal=KILL:when=100 true >/dev/null 2>&1") == 0;
}

int KillAtEveryFileCall(const fs::path& from, const fs::path& work, const std::function<std::string(const fs::path&)>& args,
                        const std::function<void(const fs::path&, const std::string& where)>& check) {
    int covered = 0;
    for (const char* call : kFileCalls) {
        for (int n = 1;; ++n) {
            fs::remove_all(work);
            fs::copy(from, work, fs::copy_options::recursive);
            const std::string where = std::string(call) + " #" + std::to_string(n);
            // (The leak checker of a sanitized build cannot work under a tracer: it is turned off there.)
            const auto r = testrun::Run(args(work), "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -qq -o "
                                                    "/dev/null -e trace=" + std::string(call) + " -e inject=" + call +
                                                        ":signal=KILL:when=" + std::to_string(n));
            const bool killed = r.status == -1 || r.status == 128 + 9;
            if (!killed) {
                EXPECT_EQ(r.status, 0) << where << "\n" << r.err;
                break;
            }
            ++covered;
            check(work, where);
            if (::testing::Test::HasFailure()) return covered;
        }
    }
    return covered;
}

// A folder with three starts behind it (money 100, 200, 300): the save holds 300, its backups 200
// (backup 1) and 100 (backup 2).
fs::path ThreeStarts(const std::string& name) {
    const fs::path dir = Scratch(name);
    for (int start = 1; start <= 3; ++start) {
        const auto script = testrun::WriteScript("start.txt", "set curmoney text " + std::to_string(start * 100) + "\nframes 1\n");
        EXPECT_EQ(testrun::Run("run " + Q(script) + " --data " + Q(dir)).status, 0);
        fs::remove(script);
    }
    return dir;
}

}  // namespace

TEST(SaveTools, ExportThenImportElsewherePlaysTheSameGame) {
    const fs::path from = PlayedSave("from"), to = Scratch("to");
    const fs::path file = from / "export.json";
    auto r = testrun::Run("save export " + Q(file) + " --data " + Q(from));
    ASSERT_EQ(r.status, 0) << r.err;
    r = testrun::Run("save import " + Q(file) + " --data " + Q(to));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("imported"), std::string::npos);
    // The raw store of both is the same, and so is a game played on either.
    EXPECT_EQ(testrun::Run("save show --json --data " + Q(to)).out, testrun::Slurp(file));
    const auto script = testrun::WriteScript("again.txt", "wait 2\ndump store\n");
    EXPECT_EQ(testrun::Run("run " + Q(script) + " --data " + Q(to)).out,
              testrun::Run("run " + Q(script) + " --data " + Q(from)).out);

    const auto shown = testrun::Run("save show --data " + Q(from));
    ASSERT_EQ(shown.status, 0) << shown.err;
    for (const char* line : {"money         ", "level         5", "best airplane 5", "speed boost   none", "stars         12,345K (12345000)", "upgrades      earnings level 0", "hangar", " 3*   3    1    1 "})
        EXPECT_NE(shown.out.find(line), std::string::npos) << line << "\n" << shown.out;
    fs::remove(script);
    fs::remove_all(from);
    fs::remove_all(to);
}

TEST(SaveTools, ABadFileIsRefusedNamingTheKeyAndTheSaveStaysAsItWas) {
    const fs::path dir = PlayedSave("bad");
    const fs::path good = dir / "good.json";
    ASSERT_EQ(testrun::Run("save export " + Q(good) + " --data " + Q(dir)).status, 0);
    const std::string before = testrun::Slurp(dir / "save.db");
    const struct {
        std::string key, value, says;
    } cases[] = {
        {"GirdGrid3", R"({"s":"47/True"})", R"(key "GirdGrid3": "47/True" is not a slot record)"},
        {"GirdGrid4", R"({"s":"3/Maybe"})", "is not a slot record"},
        {"curmoney", R"({"s":"12,345K"})", R"(key "curmoney": "12,345K" is not a money text of digits only)"},
        {"level", R"({"s":"3"})", R"(key "level": must be an int)"},
        {"maxAirplaneLevel", R"({"i":47})", "is not an airplane level from 1 to 46"},
        {"offlineEarnings", R"({"s":"yesterday"})", "is not a time"},
        {"tasktodayads", R"({"s":"20240230"})", "is not a day stamp"},
        {"jewel", R"({"i":-1})", "is not a count of 0 or more"},
        {"slidertime", R"({"f":5})", R"(key "slidertime": must be an int)"},
        // Every day stamp is checked, not only the advertisement's.
        {"tasktoday", R"({"s":"abc"})", R"(key "tasktoday": "abc" is not a day stamp)"},
        {"tasktoday", R"({"s":""})", R"(key "tasktoday": "" is not a day stamp)"},
        {"todayAwards", R"({"s":"1,234K"})", R"(key "todayAwards": "1,234K" is not a day stamp)"},
        {"tasktodayads", R"({"s":"99999999999999999999999999999"})", "is not a day stamp"},
        {"saveFormat", R"({"i":99})", "is not a save format this game knows"},
    };
    for (const auto& c : cases) {
        const auto file = testrun::WriteScript("bad.json", WholeGameJson("\"" + c.key + "\":" + c.value));
        const auto r = testrun::Run("save import " + Q(file) + " --data " + Q(dir));
        EXPECT_EQ(r.status, 1) << c.key;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("the save is unchanged"), std::string::npos) << r.err;
        fs::remove(file);
    }
    // A file without a key every game has is no game: taking it would start a new one over the old.
    for (const char* key : {"level", "curmoney", "GirdGrid1"}) {
        std::string text = testrun::Slurp(good);
        const std::size_t at = text.find("\"" + std::string(key) + "\":");
        ASSERT_NE(at, std::string::npos) << key;
        text.erase(at, text.find('}', at) + 2 - at);  // the key, its value and the comma after it
        const auto file = testrun::WriteScript("lacking.json", text);
        const auto r = testrun::Run("save import " + Q(file) + " --data " + Q(dir));
        EXPECT_EQ(r.status, 1) << key;
        EXPECT_TRUE(Has(r.err, "key \"" + std::string(key) + "\" is missing: every game has it")) << r.err;
        fs::remove(file);
    }
    const auto broken = testrun::WriteScript("broken.json", "{\"level\":{\"i\":1},}");
    EXPECT_NE(testrun::Run("save import " + Q(broken) + " --data " + Q(dir)).err.find("line 1, column 18"), std::string::npos);
    fs::remove(broken);
    EXPECT_EQ(testrun::Slurp(dir / "save.db"), before);
    EXPECT_EQ(testrun::Run("save show --json --data " + Q(dir)).out, testrun::Slurp(good));
    fs::remove_all(dir);
}

TEST(SaveTools, ImportWaitsForTheGameToLetGoOfTheSave) {
    const fs::path dir = PlayedSave("held");
    const fs::path file = dir / "export.json";
    ASSERT_EQ(testrun::Run("save export " + Q(file) + " --data " + Q(dir)).status, 0);
    {
        std::string holder;
        const auto game = sky::SaveLock::TryTake(dir / "save.db", holder);  // as the playing game holds it
        ASSERT_TRUE(game) << holder;
        const auto r = testrun::Run("save import " + Q(file) + " --data " + Q(dir));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("the game is playing on"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("process " + std::to_string(::getpid())), std::string::npos) << r.err;
        // A second game on the same save is refused as well.
        const auto script = testrun::WriteScript("held.txt", "frames 1\n");
        EXPECT_EQ(testrun::Run("run " + Q(script) + " --data " + Q(dir)).status, 1);
        fs::remove(script);
    }
    EXPECT_EQ(testrun::Run("save import " + Q(file) + " --data " + Q(dir)).status, 0);
    const auto missing = testrun::Run("save show --data " + Q(Scratch("none")));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("there is no save at"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(Scratch("none") / "save.db")) << "looking makes no save";
    fs::remove_all(dir);
}

TEST(SaveTools, EachStartBacksUpTheSaveKeepingFiveAndRestoreBringsOneBack) {
    const fs::path dir = Scratch("backups");
    // Seven starts on one save, each leaving more money: the first finds no save to back up.
    for (int start = 1; start <= 7; ++start) {
        const auto script = testrun::WriteScript("start.txt", "set curmoney text " + std::to_string(start * 100) + "\nframes 1\n");
        ASSERT_EQ(testrun::Run("run " + Q(script) + " --data " + Q(dir)).status, 0);
        fs::remove(script);
    }
    auto listed = testrun::Run("save backups --data " + Q(dir));
    ASSERT_EQ(listed.status, 0) << listed.err;
    // Newest first: the saves of starts 6 down to 2 (money 600 … 200); the one of start 1 was dropped.
    for (int n = 1; n <= 5; ++n)
        EXPECT_NE(listed.out.find("  " + std::to_string(n) + "  "), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("money 600"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("money 200"), std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find("money 100"), std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find("  6  "), std::string::npos) << listed.out;

    auto r = testrun::Run("save restore 2 --data " + Q(dir));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(testrun::Run("save show --data " + Q(dir)).out.find("money         500 (500)"), std::string::npos);
    // The save it replaced (700) is the newest backup now.
    EXPECT_NE(testrun::Run("save backups --data " + Q(dir)).out.find("  1  "), std::string::npos);
    EXPECT_NE(testrun::Run("save backups --data " + Q(dir)).out.find("money 700"), std::string::npos);
    EXPECT_EQ(testrun::Run("save restore 9 --data " + Q(dir)).status, 1);

    // A save overwritten with garbage: the next start keeps it beside the save under a dated name,
    // brings the newest whole backup (700) back by itself, says so, and plays on.
    const auto garble = [&] {
        { std::ofstream(dir / "save.db", std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a'); }
        for (const char* extra : {"-wal", "-shm"}) fs::remove(dir / (std::string("save.db") + extra));
        return testrun::Slurp(dir / "save.db");
    };
    const std::string garbage = garble();
    const auto script = testrun::WriteScript("damaged.txt", "frames 1\n");
    r = testrun::Run("run " + Q(script) + " --data " + Q(dir));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.err, (dir / "save.db").string() + " was damaged: it is kept as " + (dir / "save-damaged-").string()))
        << r.err;
    EXPECT_TRUE(Has(r.err, "(the game as it was on ")) << r.err;
    EXPECT_TRUE(Has(testrun::Slurp(dir / "debug.log"), "The save was damaged: the game as it was on "));
    EXPECT_TRUE(Has(testrun::Run("save show --data " + Q(dir)).out, "money         700 (700)"));
    const auto kept = FilesLike(dir, "save-damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testrun::Slurp(kept[0]), garbage);

    // Without a whole backup the start refuses, says so, and leaves the file as it is.
    fs::remove_all(dir / "backups");
    garble();
    r = testrun::Run("run " + Q(script) + " --data " + Q(dir));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "There is no whole backup of it.")) << r.err;
    EXPECT_EQ(testrun::Slurp(dir / "save.db"), garbage);
    fs::remove(script);
    fs::remove_all(dir);
}

TEST(SaveTools, ReadASaveWhileTheGamePlaysOnItAndWriteItOnceTheGameLetsGo) {
    const fs::path dir = Scratch("playing");
    const fs::path save = dir / "save.db";
    auto game = sky::Store::OpenFile(save, sky::SaveWriters::OnlyThisStore);  // as the playing game opens it
    game->SetInt("level", 4);
    game->Commit();
    // The game keeps its locks from frame to frame: a commit asks the kernel to lock at most twice.
    const long before = sky::KeptLocks::KernelCalls();
    constexpr int kFrames = 20;
    for (int frame = 1; frame <= kFrames; ++frame) {
        game->SetString("curmoney", std::to_string(100 + frame));
        game->Commit();
    }
    const long calls = sky::KeptLocks::KernelCalls() - before;
    EXPECT_GT(calls, 0) << "the save's locks are not looked after";
    EXPECT_LE(calls, 2 * kFrames) << "every commit takes and drops all its locks again";

    // Another process reads the frame just committed while the game plays on, and the game's
    // commits go on after it, durable ones too.
    for (const char* money : {"120", "121"}) {
        const auto shown = testrun::Run("save show --json --data " + Q(dir));
        ASSERT_EQ(shown.status, 0) << shown.err;
        EXPECT_NE(shown.out.find(std::string(R"("curmoney":{"s":")") + money + "\"}"), std::string::npos) << shown.out;
        game->SetString("curmoney", "121");
        game->Commit();
    }
    game->SetInt("jewel", 7);
    game->CommitDurably();
    EXPECT_EQ(std::get<std::int32_t>(testsave::WhatAPowerCutLeaves(save).at("jewel")), 7);

    // The game lets go while another store of this process still has the file open: what it kept
    // goes back, so another process can write at once instead of waiting and failing as "locked".
    const auto other = sky::Store::OpenFile(save);
    game.reset();
    const fs::path file = dir / "in.json";
    std::ofstream(file) << WholeGameJson();
    const auto imported = testrun::Run("save import " + Q(file) + " --data " + Q(dir));
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(testrun::Run("save show --data " + Q(dir)).out.find("level         9"), std::string::npos);
    fs::remove_all(dir);
}

// Kills `command` ("save restore 2 --data DIR" with DIR for {}) at every file call in turn, on a
// folder of three starts: after each kill the next start finds the old game or the new one, whole.
void KillAReplacementEverywhere(const char* what, const std::function<std::string(const fs::path&)>& args) {
    const std::string name = std::string("kill-") + what;
    const fs::path from = ThreeStarts(name + "-from"), work = Scratch(name + "-work"), done = Scratch(name + "-done");
    // The save as the next start finds it (SQLite plays whatever log or journal it left first).
    const auto values = [](const fs::path& dir) { return sky::Store::OpenFile(dir / "save.db")->Values(); };
    const sky::StoreValues old = values(from);
    ASSERT_EQ(std::get<std::string>(old.at("curmoney")), "300");
    // What the command leaves when nothing stops it.
    fs::copy(from, done, fs::copy_options::recursive);
    ASSERT_EQ(testrun::Run(args(done)).status, 0);
    const sky::StoreValues replaced = values(done);
    ASSERT_NE(replaced, old);
    const int covered = KillAtEveryFileCall(from, work, args, [&](const fs::path& dir, const std::string& where) {
        EXPECT_EQ(sky::Store::CheckIntegrity(dir / "save.db"), "ok") << where;
        const sky::StoreValues now = values(dir);
        EXPECT_TRUE(now == old || now == replaced)
            << "killed at " << where << ": a game of " << now.size() << " keys, money "
            << (now.count("curmoney") ? std::get<std::string>(now.at("curmoney")) : "(none)");
    });
    EXPECT_GT(covered, 40) << "too few kill points: the command no longer writes what it should";
    std::cout << "[ kills    ] save " << what << ": " << covered << " kill points, each left a whole save\n";
    for (const auto& dir : {from, work, done}) fs::remove_all(dir);
}

TEST(SaveTools, ARestoreKilledAtAnyFileOperationLeavesTheOldSaveOrTheRestoredOne) {
    if (!CanKillAtFileCalls()) GTEST_SKIP() << "strace cannot stop processes here (scripts/setup.sh installs it)";
    KillAReplacementEverywhere("restore", [](const fs::path& dir) { return "save restore 2 --data " + Q(dir); });
}

TEST(SaveTools, AnImportKilledAtAnyFileOperationLeavesTheOldSaveOrTheImportedOne) {
    if (!CanKillAtFileCalls()) GTEST_SKIP() << "strace cannot stop processes here (scripts/setup.sh installs it)";
    const fs::path file = Scratch("kill-import.json");
    { std::ofstream(file) << WholeGameJson(R"("jewel":{"i":77})"); }
    KillAReplacementEverywhere("import", [&](const fs::path& dir) { return "save import " + Q(file) + " --data " + Q(dir); });
    fs::remove(file);
}

TEST(SaveTools, OnlyWholeBackupsAreListedCountedAndRestoredAndReadingOneNeverWritesIt) {
    if (!CanKillAtFileCalls()) GTEST_SKIP() << "strace cannot stop processes here (scripts/setup.sh installs it)";
    const fs::path from = ThreeStarts("part-from"), work = Scratch("part-work");
    const auto listedMoney = [](const std::string& listing) {
        std::vector<std::string> money;
        for (std::size_t at = listing.find("  money "); at != std::string::npos; at = listing.find("  money ", at + 1))
            money.push_back(listing.substr(at + 8, listing.find('\n', at) - at - 8));
        return money;
    };
    // A start killed anywhere while it copies the save into backups/ (or later in its frame) leaves
    // only whole backups under backup names: each one listed is one of the games this save has been.
    const auto script = testrun::WriteScript("part.txt", "frames 1\n");
    const int covered = KillAtEveryFileCall(from, work, [&](const fs::path& dir) { return "run " + Q(script) + " --data " + Q(dir); },
                                            [&](const fs::path& dir, const std::string& where) {
                                                const auto listed = testrun::Run("save backups --data " + Q(dir)).out;
                                                for (const std::string& money : listedMoney(listed))
                                                    EXPECT_TRUE(money == "100" || money == "200" || money == "300")
                                                        << "killed at " << where << ":\n" << listed;
                                                EXPECT_FALSE(Has(listed, "level 0")) << where << "\n" << listed;
                                            });
    EXPECT_GT(covered, 20);
    std::cout << "[ kills    ] a start's backup: " << covered << " kill points, only whole backups listed\n";

    // A 0-byte file and an empty database named as the newest backups: skipped by the listing, by
    // the count of five and by restore, and left byte for byte as they were.
    fs::remove_all(work);
    fs::copy(from, work, fs::copy_options::recursive);
    const fs::path empty = work / "backups" / "save-000900-20240101-000000.db";
    const fs::path rolledBack = work / "backups" / "save-000901-20240101-000000.db";
    { std::ofstream touch(empty); }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(rolledBack.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string emptyDb = testrun::Slurp(rolledBack);
    auto listed = testrun::Run("save backups --data " + Q(work));
    EXPECT_EQ(listedMoney(listed.out), (std::vector<std::string>{"200", "100"})) << listed.out;
    EXPECT_TRUE(Has(listed.out, "skipped, not a whole game of this save:")) << listed.out;
    EXPECT_TRUE(Has(listed.out, empty.filename().string() + ": key \"level\" is missing")) << listed.out;
    EXPECT_EQ(fs::file_size(empty), 0u) << "listing wrote the empty file";
    EXPECT_EQ(testrun::Slurp(rolledBack), emptyDb);
    for (const auto& side : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(rolledBack.string() + side)) << side;
    auto r = testrun::Run("save restore 1 --data " + Q(work));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "money 200")) << r.out;
    // Six more starts: five whole backups are kept beside the two that never were.
    for (int start = 0; start < 6; ++start) ASSERT_EQ(testrun::Run("run " + Q(script) + " --data " + Q(work)).status, 0);
    listed = testrun::Run("save backups --data " + Q(work));
    EXPECT_EQ(listedMoney(listed.out).size(), 5u) << listed.out;
    EXPECT_TRUE(fs::exists(empty) && fs::exists(rolledBack));

    // A damaged save replaced by a restore is kept beside it, as it was.
    { std::ofstream(work / "save.db", std::ios::binary | std::ios::trunc) << std::string(4096, 'q'); }
    r = testrun::Run("save restore 1 --data " + Q(work));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "the save before it is kept as " + (work / "save-replaced-").string())) << r.out;
    EXPECT_EQ(testrun::Slurp(FilesLike(work, "save-replaced-").at(0)), std::string(4096, 'q'));
    fs::remove(script);
    fs::remove_all(from);
    fs::remove_all(work);
}

TEST(SaveTools, DeeplyNestedOrHugeFilesAreRefusedWithTheirPlaceAndQuotedByTheirStart) {
    const fs::path dir = Scratch("nested");
    const fs::path file = dir / "hostile.json";
    fs::create_directories(dir);
    const struct {
        std::string text, says;
    } cases[] = {
        // 50 000 nested arrays as a value: refused where the nesting goes deeper than a save's.
        {R"({"level":{"i":)" + std::string(50000, '[') + std::string(50000, ']') + "}}", "line 1, column 15: nested deeper"},
        {R"({"level":)" + std::string(50000, '[') + std::string(50000, ']') + "}", "line 1, column 11: nested deeper"},
        // A huge value of the wrong type: quoted by its start only.
        {R"({"level":{"i":")" + std::string(5'000'000, '7') + R"("}})", "(5000000 bytes) is not a 32-bit integer"},
        {"{\"" + std::string(5'000'000, 'k') + R"(":{"x":1}})", "(5000000 bytes): type must be"},
    };
    for (const auto& c : cases) {
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text; }
        for (const std::string& args : {"save import " + Q(file) + " --data " + Q(dir), "run /dev/null --save " + Q(file)}) {
            const auto r = testrun::Run(args);
            EXPECT_EQ(r.status, 1) << args << "\n" << r.err.substr(0, 300);
            EXPECT_TRUE(Has(r.err, c.says)) << r.err.substr(0, 300);
            EXPECT_LT(r.err.size(), 1000u) << "the refusal quotes the whole value";
        }
    }
    EXPECT_FALSE(fs::exists(dir / "save.db"));
    fs::remove_all(dir);
}

TEST(SaveTools, AStoredLevelThatCannotBeReadIsNoFirstRunAndIsToldInTheDebugLog) {
    const fs::path dir = Scratch("level");
    auto script = testrun::WriteScript("level.txt", "set level int 12\nset maxAirplaneLevel int 11\nset GirdGrid1 text 11/False\nframes 1\n");
    ASSERT_EQ(testrun::Run("run " + Q(script) + " --data " + Q(dir)).status, 0);
    {
        // The level's row holds a text where the store keeps an integer.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 'twelve' WHERE key = 'level'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    fs::remove(dir / "debug.log");
    script = testrun::WriteScript("level.txt", "frames 2\ndump store\n");
    const auto r = testrun::Run("run " + Q(script) + " --data " + Q(dir));
    ASSERT_EQ(r.status, 0) << r.err;
    // The first slot keeps its level-11 airplane; the level alone takes its default.
    EXPECT_TRUE(Has(r.out, R"("GirdGrid1":{"s":"11/False"})")) << r.out.substr(0, 400);
    EXPECT_TRUE(Has(r.out, R"("maxAirplaneLevel":{"i":11})"));
    EXPECT_TRUE(Has(testrun::Slurp(dir / "debug.log"), "skipping key \"level\": its value is not an integer"));
    fs::remove(script);
    fs::remove_all(dir);
}
