// The fast-forward simulation through the real binary: the same seed gives the same record, the
// record's last row, the summary and the save agree, a casual player's money steps up with the
// offline earnings, and the picture is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/Store.h"
#include "support/RunBinary.h"

namespace {

namespace fs = std::filesystem;

struct Sim {
    testrun::Result result;
    std::vector<std::vector<std::string>> rows;  // the CSV, header first
};

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    return cells;
}

Sim Simulate(const fs::path& dir, const std::string& args) {
    fs::create_directories(dir);
    Sim sim;
    sim.result = testrun::Run("simulate " + args + " --csv '" + (dir / "run.csv").string() + "'");
    std::stringstream csv(testrun::Slurp(dir / "run.csv"));
    std::string line;
    while (std::getline(csv, line)) sim.rows.push_back(Cells(line));
    return sim;
}

std::string SummaryLine(const std::string& out, const std::string& label) {
    std::stringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(label, 0) == 0) return line.substr(line.find_first_not_of(' ', label.size()));
    return "<none>";
}

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("skyhangar-simulate-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

TEST(Simulate, TheSameSeedGivesTheSameRecordAndTheSummaryTheSaveAndTheLastRowAgree) {
    const fs::path a = Scratch("a"), b = Scratch("b");
    const Sim first = Simulate(a, "--hours 0.1 --strategy greedy --seed 3 --data '" + a.string() + "' --plot '" +
                                      (a / "run.png").string() + "'");
    const Sim second = Simulate(b, "--hours 0.1 --strategy greedy --seed 3");
    ASSERT_EQ(first.result.status, 0) << first.result.err;
    ASSERT_EQ(second.result.status, 0) << second.result.err;
    EXPECT_EQ(testrun::Slurp(a / "run.csv"), testrun::Slurp(b / "run.csv"));
    ASSERT_EQ(first.rows.size(), 1U + 7U);  // the header, minutes 0 to 6
    EXPECT_EQ(first.rows[0][0], "minute");
    const auto& last = first.rows.back();
    // A greedy player gets somewhere in six minutes.
    EXPECT_GT(std::stoi(last[1]), 1);
    EXPECT_GT(std::stoi(last[2]), 1);
    const std::string money = SummaryLine(first.result.out, "money");
    EXPECT_NE(money.find("(" + last[3] + ")"), std::string::npos) << money;
    EXPECT_EQ(SummaryLine(first.result.out, "player level"), last[1]);
    // The save holds what the summary says.
    EXPECT_EQ(sky::Store::OpenFile(a / "save.db")->GetString("curmoney"), last[3]);
    EXPECT_GT(fs::file_size(a / "run.png"), 1000U);
    EXPECT_NE(SummaryLine(first.result.out, "rate"), "<none>");
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(Simulate, ACasualPlayersMoneyStepsUpWithTheOfflineEarningsOnReturn) {
    const fs::path dir = Scratch("casual");
    // One five-minute session, nearly three hours away, then the second session begins.
    const Sim sim = Simulate(dir, "--hours 3.1 --strategy casual --seed 1");
    ASSERT_EQ(sim.result.status, 0) << sim.result.err;
    const auto money = [&](int minute) { return sim.rows.at(static_cast<std::size_t>(minute) + 1).at(3); };
    EXPECT_EQ(money(60), money(170));  // away: nothing moves
    // Back at 3 h: the offline panel pays (four hours at most of the rate left behind).
    EXPECT_GT(money(182).size(), money(170).size());
    fs::remove_all(dir);
}
