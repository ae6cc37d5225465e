#pragma once
// The headless scenario runner: boots the game with a deterministic clock and random source, plays a
// script and prints the state as JSON lines. See docs/scenarios.md.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace sky {
class GameHost;
class Store;
struct Services;
}  // namespace sky

namespace sky::app {

struct RunOptions {
    std::filesystem::path script;
    std::optional<std::filesystem::path> dataDir;     // save and event files; none: all in memory
    std::optional<std::filesystem::path> saveSeed;    // --save FILE.json
    std::optional<std::filesystem::path> screenshot;  // --screenshot FILE.png
    std::uint64_t seed = 1;
    bool debug = false;  // --debug: the developers' tools on screen after every (re)start
    // --lang: the system language the game sees ("en" or "zh"); English unless asked, whatever the
    // machine's locale, so that a script's texts do not depend on it. A language saved in the
    // player's settings still wins, as in the window.
    std::string language = "en";
};

class Session;
class GameSession;
struct Command;

// A script played one command at a time, for tools that make up their commands as they go (the
// monkey): the same game, services and commands as `skyhangar run`, so what it plays replays as a
// script.
class ScriptSession {
public:
    // Opens the save and the services as the runner does (throws StoreError for a bad save).
    ScriptSession(const RunOptions& options, std::ostream& out);
    ~ScriptSession();
    // Throws ScriptError as the runner would stop on that line.
    void Play(const Command& c);
    GameSession& game();  // its host() is null until a command needed the game
    // The same parts of it, for short.
    GameHost* host();
    Store& store();
    Services& services();
    void OnBoot(std::function<void()> f);   // after every (re)start of the game
    void OnFrame(std::function<void()> f);  // after every frame's commit

private:
    std::unique_ptr<Session> session_;
};

// 0 when the script ran to its end, 2 for a script error (reported on err with its line), 1 for
// anything else that stopped the run (an unreadable file, a damaged save).
int RunScenario(const RunOptions& options, std::ostream& out, std::ostream& err);
// The same for a script held in memory; `name` stands for the file in messages.
int RunScenarioText(const std::string& script, const std::string& name, const RunOptions& options,
                    std::ostream& out, std::ostream& err);

}  // namespace sky::app
