// `save import` takes every value the game itself writes: a played save exported, its numbers set to
// the top of what the game can write (a boost of days, the counts and levels at their tops, the
// day stamps of every date), imports and reads back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/SavedValues.h"
#include "support/RunBinary.h"

namespace {

namespace fs = std::filesystem;

std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

}  // namespace

TEST(SaveImportRanges, AFileHoldingTheLargestValuesTheGameWritesIsTaken) {
    const fs::path dir = fs::temp_directory_path() / ("skyhangar_import_ranges_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const auto script = testrun::WriteScript("import_ranges.txt", "set level int 5\nset GirdGrid1 text 3/False\nwait 1.5\n");
    ASSERT_EQ(testrun::Run("run " + Q(script) + " --data " + Q(dir)).status, 0);
    fs::remove(script);
    const fs::path file = dir / "export.json";
    ASSERT_EQ(testrun::Run("save export " + Q(file) + " --data " + Q(dir)).status, 0);

    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* key;
        nlohmann::json value;
    } cases[] = {
        {"slidertime", {{"i", 86899}}},
        {"slidertime", {{"i", kMax}}},
        {"speedxxadscount", {{"i", saved::kBoostAdsRange.max}}},
        {"jewel", {{"i", kMax}}},
        {"level", {{"i", saved::kPlayerLevelRange.max}}},
        {"leveltempo", {{"i", saved::kLevelProgressRange.max}}},
        {"ShopAirplane3", {{"i", saved::kShopCountRange.max}}},
        {"airplaneEarningsLevel", {{"i", 8}}},
        {"taskAirlpaneNumber7", {{"i", kMax}}},
        {"TASKgearstaskAirplaneLevel7", {{"i", 4}}},
        {"zhuanpanEarinings", {{"f", 2.5e6}}},
        {"airplaneEarnings", {{"f", 2.5e6}}},
        {"airplaneDepreciate", {{"f", 1.0}}},
        // A day stamp as the game writes it for any date its clock can show, early years too.
        {"tasktodayads", {{"s", "20271231"}}},
        {"tasktodayads", {{"s", "9990101"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        nlohmann::json save = nlohmann::json::parse(testrun::Slurp(file));
        save[c.key] = c.value;
        const fs::path edited = dir / "edited.json";
        std::ofstream(edited) << save.dump();
        const auto r = testrun::Run("save import " + Q(edited) + " --data " + Q(dir));
        EXPECT_EQ(r.status, 0) << r.err;
        const auto shown = nlohmann::json::parse(testrun::Run("save show --json --data " + Q(dir)).out);
        EXPECT_EQ(shown[c.key], c.value);
    }
    // Still refused: a value the game never writes.
    const struct {
        const char* key;
        nlohmann::json value;
    } refused[] = {
        {"level", {{"i", saved::kPlayerLevelRange.max + 1}}},
        {"TASKgearstaskAirplaneLevel7", {{"i", 5}}},
        {"taskAirlpaneNumber7", {{"s", "12"}}},
        {"airplaneDepreciate", {{"f", 0.0}}},
        {"tasktodayads", {{"s", "020240101"}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        nlohmann::json save = nlohmann::json::parse(testrun::Slurp(file));
        save[c.key] = c.value;
        const fs::path edited = dir / "edited.json";
        std::ofstream(edited) << save.dump();
        EXPECT_EQ(testrun::Run("save import " + Q(edited) + " --data " + Q(dir)).status, 1);
    }
    fs::remove_all(dir);
}
