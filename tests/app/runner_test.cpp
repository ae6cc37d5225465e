// The scenario runner as players and outside checks use it: the real binary, a script, JSON lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/MiniJson.h"
#include "support/RunBinary.h"

namespace {

const char* kBasic = R"(# seeds the save, boots, looks around
set curmoney text 1234
set jewel int 7
set airplaneEarnings float 1.5
clock 2024-03-05 07:04:09
frames 3
dump store
wait 0.5
dump
)";

}  // namespace

TEST(ScenarioRunner, PrintsOneValidJsonObjectPerDumpAndRepeatsItselfExactly) {
    const auto script = testrun::WriteScript("basic.txt", kBasic);
    const auto first = testrun::Run("run '" + script.string() + "' --seed 7");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto lines = first.lines();
    ASSERT_EQ(lines.size(), 2u);
    const auto a = testjson::Parse(lines[0]);
    EXPECT_EQ(a["t"].num(), 0.05);
    EXPECT_EQ(a["store"]["jewel"]["i"].num(), 7);
    EXPECT_EQ(a["store"]["airplaneEarnings"]["f"].num(), 1.5);
    EXPECT_TRUE(a["popup"].isNull());
    EXPECT_FALSE(a.has("scene"));
    const auto b = testjson::Parse(lines[1]);
    EXPECT_EQ(b["t"].num(), 0.55);
    for (const char* part : {"store", "events", "scene", "log"}) EXPECT_TRUE(b.has(part)) << part;
    bool sawBg = false;
    for (const auto& o : b["scene"].arr()) sawBg |= o["path"].str() == "Canvas/BG";
    EXPECT_TRUE(sawBg);

    const auto second = testrun::Run("run '" + script.string() + "' --seed 7");
    EXPECT_EQ(second.out, first.out);
    std::filesystem::remove(script);
}

TEST(ScenarioRunner, ScriptErrorsNameTheLineAndExitWithTwo) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"frames 1\ndump\ntapp Grid1\n", "line 3: unknown command 'tapp'"},
        {"frames 1\ntap NoSuchThing\n", "line 2: no such object 'NoSuchThing'"},
        {"wait soon\n", "line 1: 'soon' is not a number of seconds"},
        {"clock 2024-02-30 10:00:00\n", "line 1: '2024-02-30 10:00:00' is not a date"},
        {"frames 1\nad finished\n", "line 2: no advertisement is being shown"},
        {"set level int lots\n", "line 1: 'lots' is not a 32-bit integer"},
        {"frames 1\nkeys Ace\n", "line 2: no text field has the focus"},
        {"key escape\n", "line 1: 'key' takes backspace or enter, not 'escape'"},
    };
    for (const auto& c : cases) {
        const auto script = testrun::WriteScript("bad.txt", c.script);
        const auto r = testrun::Run("run '" + script.string() + "'");
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        std::filesystem::remove(script);
    }
}

TEST(ScenarioRunner, SaveFileSeedsTheStoreAndDataDirKeepsIt) {
    const auto dir = std::filesystem::temp_directory_path() / ("skyhangar_data_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto save = testrun::WriteScript("save.json", R"({"starCount":{"s":"12,345K"},"level":{"i":4}})");
    const auto script = testrun::WriteScript("dump.txt", "frames 1\ndump store\n");
    auto r = testrun::Run("run '" + script.string() + "' --save '" + save.string() + "' --data '" + dir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    auto s = testjson::Parse(r.lines().at(0))["store"];
    EXPECT_EQ(s["starCount"]["s"].str(), "12,345K");
    EXPECT_EQ(s["level"]["i"].num(), 4);
    EXPECT_TRUE(std::filesystem::exists(dir / "save.db"));

    // The same data directory on its own still has the save.
    r = testrun::Run("run '" + script.string() + "' --data '" + dir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testjson::Parse(r.lines().at(0))["store"]["starCount"]["s"].str(), "12,345K");

    const auto broken = testrun::WriteScript("broken.json", R"({"level":{"q":4}})");
    r = testrun::Run("run '" + script.string() + "' --save '" + broken.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("type must be"), std::string::npos) << r.err;
    std::filesystem::remove_all(dir);
    for (auto& p : {save, script, broken}) std::filesystem::remove(p);
}

TEST(ScenarioRunner, WithoutADisplayTheGamePlaysTheDemoAndLeavesTheSaveAlone) {
    const auto dir = std::filesystem::temp_directory_path() / ("skyhangar_demo_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto r = testrun::Run("--data '" + dir.string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("demo-last-frame.png"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "demo-last-frame.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db")) << "the player's save is not touched";
    std::filesystem::remove_all(dir);
}
