#pragma once
// The headless scenario runner: boots the game with a deterministic clock and random source, plays a
// script and prints the state as JSON lines. See docs/scenarios.md.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace sky::app {

struct RunOptions {
    std::filesystem::path script;
    std::optional<std::filesystem::path> dataDir;     // save and event files; none: all in memory
    std::optional<std::filesystem::path> saveSeed;    // --save FILE.json
    std::optional<std::filesystem::path> screenshot;  // --screenshot FILE.png
    std::uint64_t seed = 1;
};

// 0 when the script ran to its end, 2 for a script error (reported on err with its line), 1 for
// anything else that stopped the run (an unreadable file, a damaged save).
int RunScenario(const RunOptions& options, std::ostream& out, std::ostream& err);
// The same for a script held in memory; `name` stands for the file in messages.
int RunScenarioText(const std::string& script, const std::string& name, const RunOptions& options,
                    std::ostream& out, std::ostream& err);

}  // namespace sky::app
