#pragma once
// Playing in the window, the default. Without a display the game says so, plays the bundled demo
// headless and writes its last frame as a picture.
#include <filesystem>
#include <optional>
#include <ostream>

namespace sky::app {

struct PlayOptions {
    std::optional<std::filesystem::path> dataDir;
    bool debug = false;  // the developers' tools on screen
};

// The folder of the save and the logs: --data, else $XDG_DATA_HOME/skyhangar, else
// ~/.local/share/skyhangar.
std::filesystem::path DataDirectory(const PlayOptions& options);

int Play(const PlayOptions& options, std::ostream& out, std::ostream& err);

// The demo: a minute of play, as docs/scenarios.md shows it.
extern const char* const kDemoScript;

}  // namespace sky::app
