#pragma once
// The balance report: every strategy over many seeds, played by the real game fast (see
// Simulate.h), summed up as the figures a designer of the economy reads: how long a player takes to
// each milestone, where progress stalls, how income grows, what feeds the economy, how much rests on
// advertisements and what the offline earnings are worth. `skyhangar balance`.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Simulate.h"
#include "core/Tuning.h"
#include "platform/services/Json.h"

namespace sky::app {

struct BalanceOptions {
    double hours = 6;
    std::vector<Strategy> strategies{Strategy::Greedy, Strategy::Casual, Strategy::Idle, Strategy::NoAds};
    int seeds = 8;  // seeds 1..N
    int jobs = 0;   // runs at once; 0: one per core
    std::filesystem::path out = "balance";
    std::optional<std::filesystem::path> limits;   // JSON: figures to check
    std::optional<std::filesystem::path> against;  // an earlier report's folder
    // The tuning overrides as given (name, value), in order, and the table they make.
    std::vector<std::pair<std::string, std::string>> overrides;
    Tuning tuning;
    bool progress = false;  // the progress bar on `err` (a terminal)
};

// The tuning overrides of a command: a JSON file's (names and values) first, then each NAME=VALUE,
// in order, applied to `tuning`; false with `error` at the first that cannot be used.
bool ReadTuning(const std::optional<std::filesystem::path>& file, const std::vector<std::string>& sets,
                std::vector<std::pair<std::string, std::string>>& overrides, Tuning& tuning, std::string& error);
// The names, what each means and the game's own value, for --help.
std::string TuningHelp();

// 0: the report is written and every limit kept; 1: a limit broke (each named on `err`) or a run
// failed; 2: the options, the limits file or the earlier report could not be used.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

// The figures of a batch (report.json without the comparison), from the runs in order of strategy
// and seed. Exposed for the page and the tests.
struct BalanceRun {
    Strategy strategy;
    std::uint64_t seed;
    RunRecord record;
};
Json BalanceFigures(const BalanceOptions& options, const std::vector<BalanceRun>& runs);

// log10 of the money per second, minute by minute, the median over the strategy's seeds.
std::vector<double> MedianLog10Income(const std::vector<BalanceRun>& runs, Strategy strategy);

// Each limit of a limits document checked against the figures: the broken ones' messages.
// Throws std::runtime_error for a limits document of the wrong form.
std::vector<std::string> BrokenLimits(const Json& limits, const Json& figures);

// The figures of `before` and `after` side by side: every figure with a median and its seeds'
// range, with its change; `beyond` when the new median lies outside the earlier range.
Json CompareFigures(const Json& before, const Json& after);

// The page: the figures as tables and plots (PNG, embedded), written to `path`.
bool WriteBalancePage(const BalanceOptions& options, const Json& figures, const std::vector<BalanceRun>& runs,
                      const std::filesystem::path& path, std::string& error);

}  // namespace sky::app
