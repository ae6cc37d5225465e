#pragma once
// A scenario script: one command a line, '#' starts a comment. Parsing checks the words of every line
// before anything runs, so a typo fails at once with its line number.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sky::app {

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line(line) {}
    int line;
};

struct Command {
    int line = 0;
    std::string verb;               // "tap", "wait", ...
    std::vector<std::string> args;  // the words after it; `type` and `set` keep the rest of the line whole
    double seconds = 0;             // wait, hold, away
    long count = 0;                 // frames
};

// Throws ScriptError for an unknown command or malformed arguments.
std::vector<Command> ParseScript(const std::string& text);

// Commands that need the game running (everything but `clock` and `set`).
bool NeedsGame(const Command& c);

}  // namespace sky::app
