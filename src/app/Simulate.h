#pragma once
// Fast-forward play: the real game, headless, as fast as the machine allows, played by a bot that
// touches the screen through the same input path as a player. It answers how fast a player
// progresses and where the economy stalls, and its rate is the project's speed yardstick.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace sky::app {

// Whatever the strategy, a new game's bot first plays the tutorial's steps as they are shown.
enum class Strategy {
    Idle,    // launch what there is and wait
    Casual,  // a few minutes of greedy play every few hours, away in between (offline earnings)
    Greedy,  // buy, merge, fly, open, collect and spend whenever it can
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
};

std::optional<Strategy> ParseStrategy(std::string_view name);

// Plays, writes what was asked, prints the summary on `out`. 0 when it ran to the end, 1 when a file
// could not be written or the save could not be opened.
int Simulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sky::app
