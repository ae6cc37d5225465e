// The scenario runner as players and outside checks use it: the real binary, a script, JSON lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/MiniJson.h"
#include "support/RunBinary.h"

namespace {

// The `set` lines come before the first frame, so the game starts with those values. Three frames
// at 60 a second put the first dump at 3/60 = 0.05 seconds, and the wait of 0.5 puts the second at
// 0.55.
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
    // Two dumps in the script give two lines; anything else printed to stdout would change the
    // count.
    ASSERT_EQ(lines.size(), 2u);
    const auto a = testjson::Parse(lines[0]);
    // An exact comparison of doubles, which holds because the time is printed as a short decimal
    // and parses to the same double as the literal.
    EXPECT_EQ(a["t"].num(), 0.05);
    EXPECT_EQ(a["store"]["jewel"]["i"].num(), 7);
    EXPECT_EQ(a["store"]["airplaneEarnings"]["f"].num(), 1.5);
    EXPECT_TRUE(a["popup"].isNull());
    // `dump store` limits the parts to the store, while the time and the popup are still there.
    // The plain `dump` below has to carry all four parts.
    EXPECT_FALSE(a.has("scene"));
    const auto b = testjson::Parse(lines[1]);
    EXPECT_EQ(b["t"].num(), 0.55);
    for (const char* part : {"store", "events", "scene", "log"}) EXPECT_TRUE(b.has(part)) << part;
    bool sawBg = false;
    // The |= keeps the flag true once one object has matched, whatever comes after it.
    for (const auto& o : b["scene"].arr()) sawBg |= o["path"].str() == "Canvas/BG";
    EXPECT_TRUE(sawBg);

    const auto second = testrun::Run("run '" + script.string() + "' --seed 7");
    // The whole text is compared, so the output may depend on the script and the seed but not on
    // the real time or on the process.
    EXPECT_EQ(second.out, first.out);
    std::filesystem::remove(script);
}

TEST(ScenarioRunner, ScriptErrorsNameTheLineAndExitWithTwo) {
    // In each script the faulty command is the last line, and lines count from 1. The date case is
    // well formed but impossible: 2024 is a leap year, and its February still ends on the 29th.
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
    // Each saved value is an object with one entry whose key gives the type: "i" for a whole
    // number, "f" for a float, "s" for text. The star count is text and must come back with its
    // comma and suffix untouched.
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
    // No --save this time and the script sets nothing, so the star count below comes from the data
    // folder.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testjson::Parse(r.lines().at(0))["store"]["starCount"]["s"].str(), "12,345K");

    // In the syntax case the second line is a space, "jewel" in columns 2 to 8, another space, and
    // then the brace in column 10 where a colon was due. 2147483648 is 2^31, one above the largest
    // 32-bit integer, and 4.5 is refused, not cut to 4.
    const struct {
        const char* json;
        const char* says;
    } broken[] = {
        {R"({"level":{"q":4}})", R"(key "level": type must be "i", "f" or "s", not "q")"},
        {"{\"level\":{\"i\":4},\n \"jewel\" {\"i\":1}}", "broken.json, line 2, column 10: syntax error while parsing object separator"},
        {R"({"level":{"i":4.5}})", R"(key "level": 4.5 is not a 32-bit integer)"},
        {R"({"level":{"i":2147483648}})", "is not a 32-bit integer"},
        {R"({"level":{"i":1,"f":2}})", R"(key "level": each value is an object of one typed value)"},
        {R"([1])", "the save must be one JSON object"},
    };
    for (const auto& b : broken) {
        const auto file = testrun::WriteScript("broken.json", b.json);
        r = testrun::Run("run '" + script.string() + "' --save '" + file.string() + "'");
        // A save that can't be read gives status 1, while an error in the script gives 2.
        EXPECT_EQ(r.status, 1) << b.json;
        EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
        std::filesystem::remove(file);
    }
    std::filesystem::remove_all(dir);
    for (auto& p : {save, script}) std::filesystem::remove(p);
}

// The demo's last frame is the picture a player without a display gets: the main screen with
// airplanes on the track, no panel over it. The script is read from where the game holds it.
TEST(ScenarioRunner, TheDemoEndsOnTheMainScreenWithAirplanesFlying) {
    const std::string source = testrun::Slurp(std::string(SKYHANGAR_SOURCE_DIR) + "/src/app/Demo.cpp");
    // Finds the raw string literal that holds the script. If the opening is missing, the search
    // for the end starts past the text and fails too, so the two ASSERTs below stop the test
    // before substr is called.
    const auto begin = source.find("R\"(");
    const auto end = source.find(")\";", begin);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // Skips the three characters of the opening mark. With begin at 10 and end at 50 the text
    // starts at 13 and is 50 - 10 - 3 = 37 characters long. The added dump needs the demo's text
    // to end with a line break, or it would join the last command.
    const auto script = testrun::WriteScript("demo.txt", source.substr(begin + 3, end - begin - 3) + "dump store scene\n");
    const auto r = testrun::Run("run '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // The added dump comes last, so the final line of output shows the state in which the demo
    // ends.
    const auto last = testjson::Parse(r.lines().back());
    int flying = 0;
    // A grid entry holds a number and a flag, as in "1/True"; the flag is True for an airplane on
    // the track.
    for (const auto& [key, value] : last["store"].obj())
        if (key.starts_with("GirdGrid") && value["s"].str().ends_with("/True")) ++flying;
    EXPECT_GE(flying, 2);
    // Only the task panel, which always waits out of view, is under the panel root.
    for (const auto& o : last["scene"].arr()) {
        const std::string path = o["path"].str();
        // "Canvas/HMIALL/" is 14 characters long, so the search from 14 finds a slash only in
        // paths that go deeper. Those are skipped, which leaves the direct children of the panel
        // root.
        if (!path.starts_with("Canvas/HMIALL/") || path.find('/', 14) != std::string::npos) continue;
        EXPECT_EQ(path, "Canvas/HMIALL/TaskBG(Clone)");
    }
    std::filesystem::remove(script);
}

// The README's picture is made again by its script (it names it): the script must keep playing.
TEST(ScenarioRunner, TheReadmePictureIsMadeByItsScript) {
    const auto picture = std::filesystem::temp_directory_path() / ("skyhangar_readme_" + std::to_string(::getpid()) + ".png");
    // The picture goes to a temporary file, so the one in the source tree stays as it is. Its
    // content is not compared.
    const auto r = testrun::Run("run '" + std::string(SKYHANGAR_SOURCE_DIR) + "/docs/screenshot.txt' --screenshot '" +
                                picture.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(picture));
    std::filesystem::remove(picture);
}

TEST(ScenarioRunner, WithoutADisplayTheGamePlaysTheDemoAndLeavesTheSaveAlone) {
    const auto dir = std::filesystem::temp_directory_path() / ("skyhangar_demo_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Takes the three variables out of the environment, so the game finds no display even when the
    // tests run on a desktop.
    const auto r = testrun::Run("--data '" + dir.string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("demo-last-frame.png"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "demo-last-frame.png"));
    // The data folder was given and receives the picture, yet the demo must not open a save in it.
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db")) << "the player's save is not touched";
    std::filesystem::remove_all(dir);
}

// A purchase answered after a restart: completed with no dialog, it is refused as in a fresh
// process (nothing was paid); paid in a dialog the previous game opened, it waits and the next
// game's handler credits it once, when the pack panel binds its buttons again.
TEST(ScenarioRunner, APurchaseAnsweredAfterARestartIsRefusedOrWaitsButNeverLost) {
    const std::string start =
        "set level int 3\nset GirdGrid1 text 1/False\nwait 2\ntap JewelCounter\n"
        "tap Canvas/HMIALL/IAPManage(Clone)/all/IAP3/iapButton\nrestart\nwait 2\n";
    {
        const auto script = testrun::WriteScript("late_purchase.txt", start + "purchase IAP2\n");
        // IAP2 had no dialog before the restart, so there is no payment to hold and the script
        // stops with an error.
        const auto r = testrun::Run("run '" + script.string() + "'");
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.err.find("line 8: no purchase button is bound to product 'IAP2'"), std::string::npos) << r.err;
        std::filesystem::remove(script);
    }
    // The three dumps show the purchase paid while no panel is open, then the panel opened again,
    // then the panel opened once more after a second restart.
    const auto script = testrun::WriteScript(
        "held_purchase.txt", start + "purchase IAP3\ndump store log\ntap JewelCounter\nwait 1\ndump store log\nrestart\n"
                                     "wait 2\ntap JewelCounter\nwait 1\ndump store\n");
    const auto r = testrun::Run("run '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // Cuts the number out of the line's text: from `"jewel":{"i":168}` it returns "168". A line
    // without the key gives "none", which fails the comparison with a readable message.
    const auto jewel = [](const std::string& line) {
        const std::string key = "\"jewel\":{\"i\":";
        const auto at = line.find(key);
        return at == std::string::npos ? std::string("none") : line.substr(at + key.size(), line.find('}', at) - at - key.size());
    };
    // Paid but not yet credited: the payment waits until the panel binds a handler.
    EXPECT_EQ(jewel(lines[0]), "0");
    EXPECT_NE(lines[0].find("purchase of IAP3 paid with no handler bound: held for the next one"), std::string::npos);
    EXPECT_EQ(jewel(lines[1]), "168");
    EXPECT_NE(lines[1].find("handed to its handler"), std::string::npos);
    // Binding the handler again after another restart must not credit the pack a second time,
    // which would show as 336.
    EXPECT_EQ(jewel(lines[2]), "168") << "credited once";
    std::filesystem::remove(script);
}
