#pragma once
// Fast-forward play: the real game, headless, as fast as the machine allows, played by a bot that
// touches the screen through the same input path as a player. It answers how fast a player
// progresses and where the economy stalls, and its rate is the project's speed yardstick.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Tuning.h"

namespace sky::app {

// Whatever the strategy, a new game's bot first plays the tutorial's steps as they are shown.
enum class Strategy {
    Idle,    // launch what there is and wait
    Casual,  // a few minutes of greedy play every few hours, away in between (offline earnings)
    Greedy,  // buy, merge, fly, open, collect and spend whenever it can
    NoAds,   // greedy, but never watches an advertisement
};

struct SimulateOptions {
    double hours = 1;
    Strategy strategy = Strategy::Greedy;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;  // the save; none: in memory
    std::optional<std::filesystem::path> csv;      // one row per game minute
    std::optional<std::filesystem::path> plot;     // a PNG of the curves
    std::optional<std::filesystem::path> screenshot;  // the last frame, as the player would see it
    // The progress bar on `err`: only when it is a terminal.
    bool progress = false;
    // The numbers the game plays with (a tuning experiment: only on a save in memory).
    Tuning tuning;
};

std::optional<Strategy> ParseStrategy(std::string_view name);
std::string StrategyName(Strategy strategy);

// A span of game or real time as "1h05m" or "4m07s" (a negative one reads as none), for the
// progress lines of the simulation and the balance report.
std::string DurationText(double seconds);

// What the balance report reads of one run, besides the minutes of the CSV. Times are game
// seconds from the start.
struct RunRecord {
    struct Stall {
        double start = 0, seconds = 0;  // a stretch of play with no airplane affordable with money
        int level = 0, bestAirplane = 0;  // where it began
    };
    std::map<int, double> levelReached;   // player level -> first reached
    std::map<int, double> airplaneOwned;  // airplane level -> first in the hangar
    std::vector<double> purchases;        // every airplane bought (quick buy and shop)
    std::vector<double> purchaseGaps;     // the seconds between two of them in the same session
    double playedSeconds = 0;             // with the game in front of the player
    double nothingAffordableSeconds = 0;  // of those, with no airplane affordable with money
    std::vector<Stall> stalls;
    // Played and no-airplane-affordable seconds, by the player level of the moment and by game hour.
    std::map<int, std::pair<double, double>> playByLevel;
    std::vector<std::pair<double, double>> playByHour;
    // Time away that ended in a return (casual play) and what the flying airplanes would have earned
    // meanwhile at the rate the player left them at (digit form).
    double awaySeconds = 0;
    std::string awayAtLeavingRate = "0";
    std::vector<std::pair<double, double>> awayWindows;  // [left, back) of each of those
    // "money earned laps" -> the total, in digit form (money and stars) or a count (diamonds).
    std::map<std::string, std::string> flows;
    std::vector<std::string> csv;  // the CSV's lines, header first
    long touches = 0;
};

// Plays as Simulate does, on a save in memory, and records what the balance report reads;
// `progress(done)` hears the share played (0..1) every few game minutes. Throws what Simulate reports.
RunRecord PlayRecorded(double hours, Strategy strategy, std::uint64_t seed, const Tuning& tuning,
                       const std::function<void(double)>& progress);

// Plays, writes what was asked, prints the summary on `out`. 0 when it ran to the end, 1 when a file
// could not be written or the save could not be opened.
int Simulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sky::app
