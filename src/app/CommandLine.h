#pragma once
// The command line, parsed by CLI11. `skyhangar` alone plays in the window; every subcommand is one
// registration function in its own file (RunCommand.cpp is the example), declared in app/Commands.h
// and listed in main.cpp. A registration adds its subcommand and options to `cli.app` and says what
// runs when it is chosen:
//
//   void AddRunCommand(CommandLine& cli) {
//       auto options = std::make_shared<RunOptions>();
//       CLI::App& run = *cli.app.add_subcommand("run", "play a scenario headless ...");
//       run.add_option("SCRIPT", options->script, "the script to play")->required();
//       cli.AddDataOption(run);
//       AddPathOption(run, "--screenshot", options->screenshot, "write the last frame to FILE.png");
//       cli.OnChosen(run, [&cli, options] { options->dataDir = cli.dataDir(); return RunScenario(...); });
//   }
//
// CLI11 is a heavy header: this one only names its classes, and a file that adds options includes
// <CLI/CLI.hpp> itself. The build compiles CommandLine.cpp and every src/app/*Command.cpp as one
// unit, so CLI11 is compiled once for all of them; a registration that lives elsewhere works too.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

namespace sky::app {

class CommandLine {
public:
    CommandLine();
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

private:
    std::unique_ptr<CLI::App> root_;

public:
    // The root command: the window's options, and the subcommands the registrations add.
    CLI::App& app;

    // --data DIR, the one folder of the save and the logs for every command: offered on the root and
    // on each subcommand that calls this, so it may stand before or after the subcommand's name.
    // Without it the window and the save tools use the player's data folder, and the headless
    // commands (run, simulate, monkey) keep their save in memory: their help says which.
    enum class WithoutData { PlayersFolder, InMemory };
    void AddDataOption(CLI::App& command, WithoutData without = WithoutData::PlayersFolder);
    std::optional<std::filesystem::path> dataDir() const;

    // --debug, the developers' tools on screen (the debug button): offered on the root, for the
    // window, and on each command that calls this, before or after the command's name as --data is.
    void AddDebugOption(CLI::App& command);
    bool debug() const { return debug_; }

    // What runs when `command` is the one given; on the root app, what runs without a subcommand.
    void OnChosen(CLI::App& command, std::function<int()> action);

    // Parses and runs the chosen command. `--help` prints the help of the command it follows and
    // gives 0; a usage error (unknown option or command, missing or bad value) prints what is wrong
    // and where to find the usage, and gives 2.
    int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

private:
    std::optional<std::filesystem::path> dataDir_;
    bool debug_ = false;
    std::map<const CLI::App*, std::function<int()>> actions_;
};

using Registration = void (*)(CommandLine&);

// An option naming a file or folder that is absent unless given.
CLI::Option* AddPathOption(CLI::App& command, const std::string& name, std::optional<std::filesystem::path>& target,
                           const std::string& description);

// A check for options that take a whole number of 0 or more (CLI11 alone would wrap "-1" around).
const CLI::Validator& WholeNumber();
// The same for a number above 0 ("0.5", "3").
const CLI::Validator& PositiveNumber();

int RunCommandLine(int argc, const char* const* argv, std::initializer_list<Registration> commands,
                   std::ostream& out, std::ostream& err);

}  // namespace sky::app
