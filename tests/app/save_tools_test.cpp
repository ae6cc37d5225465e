// The save tools as a player uses them: show, export, import into another folder, and the refusals
// that leave the save as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    };
    for (const auto& c : cases) {
        const auto file = testrun::WriteScript("bad.json", "{\"playerName\":{\"s\":\"x\"},\"" + c.key + "\":" + c.value + "}");
        const auto r = testrun::Run("save import " + Q(file) + " --data " + Q(dir));
        EXPECT_EQ(r.status, 1) << c.key;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("the save is unchanged"), std::string::npos) << r.err;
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

    // A save overwritten with garbage: the game says so, names the newest good backup, exits with 1
    // and leaves the file as it is; a restore brings the backup back and keeps the damaged file.
    { std::ofstream(dir / "save.db", std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a'); }
    for (const char* extra : {"-wal", "-shm"}) fs::remove(dir / (std::string("save.db") + extra));
    const std::string garbage = testrun::Slurp(dir / "save.db");
    const auto script = testrun::WriteScript("damaged.txt", "frames 1\n");
    r = testrun::Run("run " + Q(script) + " --data " + Q(dir));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find((dir / "save.db").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("The newest good backup of it is"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("'skyhangar save restore 1'"), std::string::npos) << r.err;
    EXPECT_EQ(testrun::Slurp(dir / "save.db"), garbage);
    r = testrun::Run("save restore 1 --data " + Q(dir));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("the damaged save is kept as"), std::string::npos) << r.out;
    EXPECT_NE(testrun::Run("save show --data " + Q(dir)).out.find("money         700 (700)"), std::string::npos);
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
    std::ofstream(file) << R"({"level":{"i":9}})";
    const auto imported = testrun::Run("save import " + Q(file) + " --data " + Q(dir));
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(testrun::Run("save show --data " + Q(dir)).out.find("level         9"), std::string::npos);
    fs::remove_all(dir);
}
