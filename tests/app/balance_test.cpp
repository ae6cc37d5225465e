// The balance report through the real binary, on short batches: the same command gives the same
// figures whatever the number of jobs, a run's minutes are those `simulate` plays, limits fail the
// command naming each broken one, a tuning override moves a milestone and a comparison marks it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The folder name holds the process id and the caller's name, so tests running at the same time in
// separate processes don't share files. A leftover folder is removed first, because process ids
// come round again and a failed ASSERT returns before a test reaches its own cleanup.
fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("skyhangar-balance-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A short batch: two strategies, two seeds, six game minutes.
const std::string kBatch = "balance --hours 0.1 --seeds 2 --strategies greedy,noads";

// Plays two strategies over two seeds, so four runs for each call. The output path is quoted here,
// but `more` is appended as it stands, so a caller quotes the paths it puts there.
testrun::Result Balance(const fs::path& out, const std::string& more = "") {
    return testrun::Run(kBatch + " --out '" + out.string() + "' " + more);
}

// Text that is not JSON makes parse throw, which GoogleTest reports as a failure of the calling
// test.
json Report(const fs::path& out) { return json::parse(testrun::Slurp(out / "report.json")); }

// Binary mode writes the text unchanged, and the stream closes when the function returns, so the
// file is complete before a command reads it.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

// Each at() throws when its key is missing and get throws on a null, so a renamed or absent figure
// fails the test instead of reading as 0. The level is passed as text because JSON object keys are
// strings.
double Median(const json& report, const std::string& strategy, const std::string& table, const std::string& level) {
    return report.at("strategies").at(strategy).at(table).at(level).at("median").get<double>();
}

TEST(Balance, TheSameBatchGivesTheSameFiguresWhateverTheJobsAndEachRunIsTheSimulationsOwn) {
    const fs::path a = Scratch("a"), b = Scratch("b");
    const auto first = Balance(a, "--jobs 4");
    const auto second = Balance(b, "--jobs 1");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    // The comparison is byte for byte, so anything that differs between the two commands, such as
    // the output folder, the job count or the time taken, would break it if written to the report.
    EXPECT_EQ(testrun::Slurp(a / "report.json"), testrun::Slurp(b / "report.json"));
    const std::string page = testrun::Slurp(a / "report.html");
    EXPECT_NE(page.find("data:image/png;base64,"), std::string::npos);
    EXPECT_EQ(page.find("src=\"plots/"), std::string::npos);  // nothing outside the page

    // The run's minutes are what `simulate` records for the same player and seed.
    const auto sim = testrun::Run("simulate --hours 0.1 --strategy noads --seed 2 --csv '" + (a / "sim.csv").string() + "'");
    ASSERT_EQ(sim.status, 0) << sim.err;
    // Run files are named by strategy and seed. Two seeds means seeds 1 and 2, so this is the
    // second noads run, played beside others in the batch and alone by `simulate`.
    EXPECT_EQ(testrun::Slurp(a / "runs" / "noads-2.csv"), testrun::Slurp(a / "sim.csv"));

    // The figures agree with the runs: the best airplane at the end is the last row's, for both seeds.
    const json report = Report(a);
    const json& best = report.at("strategies").at("greedy").at("final").at("best_airplane");
    // `last` is overwritten with each row read, so it ends as the final row of the run.
    std::string last, line;
    std::ifstream csv(a / "runs" / "greedy-1.csv");
    while (std::getline(csv, line)) last = line;
    // Takes the third column. In a row "0.1,2,7,9" the inner find gives 3, the outer one starts at
    // 4 and gives 5, and the text from 6 is "7,9", where stoi stops at the comma and returns 7.
    const int lastBest = std::stoi(last.substr(last.find(',', last.find(',') + 1) + 1));
    // The low and high ends cover both seeds, so the value of seed 1 alone has to lie between
    // them, ends included.
    EXPECT_LE(best.at("low").get<double>(), lastBest);
    EXPECT_GE(best.at("high").get<double>(), lastBest);
    // A greedy player buys, and reaches airplane level 5 within the six minutes.
    EXPECT_GT(report.at("strategies").at("greedy").at("purchases").at("count").at("median").get<double>(), 0);
    EXPECT_LT(Median(report, "greedy", "airplane_level_minutes", "5"), 6.0);
    EXPECT_TRUE(report.contains("ad_dependence"));
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(Balance, LimitsFailTheCommandNamingEachBrokenOneAndPassWhenKept) {
    const fs::path out = Scratch("limits");
    // The first limit has a name for its message; the second has none and is known by its figure's
    // path.
    Write(out / "kept.json", R"({"limits": [
        {"name": "airplane level 5 within six minutes", "figure": "strategies.greedy.airplane_level_minutes.5", "at_most": 6},
        {"figure": "strategies.greedy.nothing_affordable_share", "at_most": 1}]})");
    // Four entries, three of them broken: a time too short to meet (0.03 minutes is 1.8 seconds),
    // a level the run doesn't reach, and a path that leads to no figure. The unnamed one is kept
    // and must stay out of the messages.
    Write(out / "broken.json", R"({"limits": [
        {"name": "airplane level 5 within two seconds", "figure": "strategies.greedy.airplane_level_minutes.5", "at_most": 0.03},
        {"figure": "strategies.greedy.nothing_affordable_share", "at_most": 1},
        {"name": "level 46 for the noads player", "figure": "strategies.noads.airplane_level_minutes.46", "at_most": 6},
        {"figure": "strategies.greedy.no_such_figure", "at_least": 1}]})");
    // Wrong in form: the entry gives no bound, and its path leads to an object with low and high
    // ends instead of a number.
    Write(out / "bad.json", R"({"limits": [{"figure": "strategies.greedy.final.best_airplane"}]})");

    const auto kept = Balance(out / "k", "--limits '" + (out / "kept.json").string() + "'");
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_NE(kept.out.find("every limit kept"), std::string::npos) << kept.out;

    const auto broken = Balance(out / "b", "--limits '" + (out / "broken.json").string() + "'");
    // Status 1 means the batch played and a limit was broken; a limits file that can't be used
    // gives 2 further down.
    EXPECT_EQ(broken.status, 1) << broken.err;
    EXPECT_NE(broken.err.find("limit broken: airplane level 5 within two seconds"), std::string::npos) << broken.err;
    // A milestone that was not reached has no minutes to compare with 6, yet it counts as broken.
    EXPECT_NE(broken.err.find("limit broken: level 46 for the noads player (strategies.noads.airplane_level_minutes.46): not reached"),
              std::string::npos)
        << broken.err;
    EXPECT_NE(broken.err.find("strategies.greedy.no_such_figure: no such figure"), std::string::npos) << broken.err;
    EXPECT_EQ(broken.err.find("nothing_affordable_share"), std::string::npos) << broken.err;  // kept
    EXPECT_TRUE(fs::exists(out / "b" / "report.html"));  // the report is still written
    EXPECT_EQ(Report(out / "b").at("limits").at("broken").size(), 3U);

    // A limits file of the wrong form stops before anything plays.
    const auto bad = Balance(out / "x", "--limits '" + (out / "bad.json").string() + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("at_most"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(out / "x" / "report.json"));
    fs::remove_all(out);
}

TEST(Balance, AnOverrideMovesAMilestoneAndTheComparisonMarksIt) {
    const fs::path out = Scratch("tuning");
    // This is the baseline. It has to finish first, since both later batches read its folder
    // through --against.
    const auto plain = Balance(out / "plain");
    ASSERT_EQ(plain.status, 0) << plain.err;
    // Every purchase of a shop row adds half its price again, times the purchases so far.
    const auto dear = Balance(out / "dear", "--set shop.price_growth=50 --against '" + (out / "plain").string() + "'");
    ASSERT_EQ(dear.status, 0) << dear.err;
    const json before = Report(out / "plain"), after = Report(out / "dear");
    // The report keeps the override as the text given on the command line, hence "50" and not the
    // number 50.
    EXPECT_EQ(after.at("settings").at("tuning").at("shop.price_growth"), "50");
    EXPECT_GT(Median(after, "greedy", "player_level_minutes", "5"), Median(before, "greedy", "player_level_minutes", "5"));
    // Starts false, so a list of changes that lacks this figure fails the test too.
    bool marked = false;
    for (const json& c : after.at("against").at("changes"))
        if (c.at("figure") == "strategies.greedy.player_level_minutes.5") {
            // The change is the new figure less the baseline, so a later milestone is positive.
            marked = c.at("beyond_spread").get<bool>();
            EXPECT_GT(c.at("change").get<double>(), 0);
        }
    EXPECT_TRUE(marked);
    // The same override on one run of the simulation plays the run the batch played.
    const auto sim = testrun::Run("simulate --hours 0.1 --seed 1 --set shop.price_growth=50 --csv '" +
                                  (out / "sim.csv").string() + "'");
    ASSERT_EQ(sim.status, 0) << sim.err;
    // No strategy is named in the `simulate` command, so this match also relies on greedy being
    // its default.
    EXPECT_EQ(testrun::Slurp(out / "sim.csv"), testrun::Slurp(out / "dear" / "runs" / "greedy-1.csv"));
    // An override together with a data folder is refused, so figures played under changed tuning
    // don't end up in a kept save.
    const auto onSave = testrun::Run("simulate --hours 0.1 --set shop.price_growth=50 --data '" + (out / "save").string() + "'");
    EXPECT_EQ(onSave.status, 2);
    EXPECT_NE(onSave.err.find("save in memory only"), std::string::npos) << onSave.err;
    EXPECT_FALSE(fs::exists(out / "save" / "save.db"));
    EXPECT_NE(dear.out.find("strategies.greedy.player_level_minutes.5"), std::string::npos) << dear.out;
    EXPECT_NE(testrun::Slurp(out / "dear" / "report.html").find("class=\"beyond\""), std::string::npos);

    // The same batch against itself: nothing moved.
    const auto again = Balance(out / "again", "--against '" + (out / "plain").string() + "'");
    ASSERT_EQ(again.status, 0) << again.err;
    const json same = Report(out / "again");
    for (const json& c : same.at("against").at("changes")) EXPECT_FALSE(c.at("beyond_spread").get<bool>()) << c;
    fs::remove_all(out);
}

TEST(Balance, RefusesWhatItCannotUse) {
    const fs::path out = Scratch("refuse");
    // Ends with a space so that each case can add its options straight after it.
    const std::string batch = "balance --hours 0.1 --seeds 1 --out '" + (out / "r").string() + "' ";
    // The cases cover an unknown name, a value that is no number, a name with no value, an unknown
    // strategy, a baseline folder without a report and a data folder given before the command.
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {batch + "--set no.such=1", "no tuning number is called 'no.such'"},
        {batch + "--set boost.multiplier=fast", "tuning 'boost.multiplier': 'fast' is not"},
        {batch + "--set airplane.47.income=5", "no tuning number is called 'airplane.47.income'"},
        {batch + "--set gift_box.interval", "--set takes NAME=VALUE"},
        {batch + "--strategies greedy,lazy", "no strategy 'lazy'"},
        {batch + "--against '" + (out / "none").string() + "'", "no report.json in"},
        {"--data '" + out.string() + "' " + batch, "saves in memory only"},
    };
    for (const auto& c : cases) {
        const auto r = testrun::Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
    // The last case named this folder as its data folder, so a save here would mean the refusal
    // came too late.
    EXPECT_FALSE(fs::exists(out / "save.db"));
    fs::remove_all(out);
}

}  // namespace
