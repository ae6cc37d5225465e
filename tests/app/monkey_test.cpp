// `skyhangar monkey`: random play that keeps every rule says so and leaves nothing behind; a broken
// rule stops it with the seed and the step and leaves the script that replays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunBinary.h"

namespace {

std::filesystem::path FreshDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("skyhangar_monkey_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(Monkey, AShortRunKeepsEveryRuleAndLeavesNoReplay) {
    const auto dir = FreshDir("clean");
    const auto r = testrun::Run("monkey --events 2000 --seed 2", "cd '" + dir.string() + "' &&");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2000 steps with seed 2, every rule kept"), std::string::npos) << r.out;
    // It reaches every panel of the boosts, the shops and the progression, buys diamond packs through
    // the store and types into both fields, with their rules checked (a paid purchase credited once,
    // a spin charged once and paid once, the boost time counting down or growing by its sources).
    EXPECT_NE(r.out.find("reached 12 of 12 panel parts (diamond packs, diamond shop, name typing, player panel, "
                         "purchases, ranking, speed panel, star exchange, star typing, tasks, upgrades, wheel)"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

TEST(Monkey, ABrokenRuleStopsWithTheSeedAndTheStepAndKeepsTheReplay) {
    // A save with three airplanes flying where the runway allows one: the restored game breaks the
    // runway's rule at once.
    const auto dir = FreshDir("broken");
    const auto seed = testrun::WriteScript("monkey_seed.txt",
                                           "set level int 1\nset GirdGrid1 text 1/True\nset GirdGrid2 text 2/True\n"
                                           "set GirdGrid3 text 3/True\n");
    ASSERT_EQ(testrun::Run("run '" + seed.string() + "' --data '" + dir.string() + "'").status, 0);
    const auto r = testrun::Run("monkey --events 50 --seed 3 --data '" + dir.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("seed 3, step 0 (wait 0.5): 3 airplanes fly but the runway allows 1"), std::string::npos) << r.err;
    const auto replay = dir / "monkey-replay-3.txt";
    ASSERT_TRUE(std::filesystem::exists(replay)) << r.err;
    const std::string script = testrun::Slurp(replay);
    EXPECT_NE(script.find("# replay: skyhangar run monkey-replay-3.txt --seed 3"), std::string::npos) << script;
    EXPECT_NE(script.find("\nwait 0.5\n# step 0 broke: 3 airplanes fly"), std::string::npos) << script;
    // What it wrote is a script the runner plays.
    EXPECT_EQ(testrun::Run("run '" + replay.string() + "'").status, 0);
    std::filesystem::remove_all(dir);
    std::filesystem::remove(seed);
}

TEST(Monkey, ABadArgumentIsRefused) {
    for (const char* args : {"monkey --events many", "monkey --seed", "monkey --speed 3"}) {
        const auto r = testrun::Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
}
