/*
 * Parses the command line and runs the action registered for the command that was given.
 * RunCommandLine builds a CommandLine, lets the registrations add their options and actions, then
 * calls Run, which parses, walks down to the deepest subcommand and looks it up in the action map
 * by address. Option callbacks write into members during the parse, so an action can read --data
 * and --debug once it runs. Help gives 0, usage errors and a command without an action give 2, and
 * otherwise the action's own result is returned.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <regex>

namespace sky::app {

CommandLine::CommandLine()
    : root_(std::make_unique<CLI::App>("skyhangar: an idle merge game of airplanes. Without a command it plays in a window.",
                                       "skyhangar")),
      app(*root_) {
    // At most one subcommand; none is allowed too, so that plain `skyhangar` reaches the root's
    // own action.
    app.require_subcommand(0, 1);
    app.footer("'skyhangar COMMAND --help' shows a command's options.");
    AddDataOption(app);
    AddDebugOption(app);
}

// `without` changes the help text alone: the action itself must carry out the fallback when
// dataDir() is empty.
void CommandLine::AddDataOption(CLI::App& command, WithoutData without) {
    AddPathOption(command, "--data", dataDir_,
                  without == WithoutData::InMemory
                      ? "keep the save (save.db) and the logs in DIR (without it the save lives in memory and "
                        "nothing of the game is written to disk)"
                      : "keep the save (save.db) and the logs in DIR (default: $XDG_DATA_HOME/skyhangar or "
                        "~/.local/share/skyhangar)")
        ->type_name("DIR");
}

// Defined here because deleting root_ needs the complete CLI::App, which the header only names.
CommandLine::~CommandLine() = default;

std::optional<std::filesystem::path> CommandLine::dataDir() const { return dataDir_; }

void CommandLine::AddDebugOption(CLI::App& command) {
    command.add_flag_function("--debug", [this](std::int64_t) { debug_ = true; },
                              "show the developers' tools (the window, run): the debug button, for the debug panel and the frame rate");
}

CLI::Option* AddPathOption(CLI::App& command, const std::string& name, std::optional<std::filesystem::path>& target,
                           const std::string& description) {
    // The callback keeps a reference, so `target` must outlive the parse. It does not run for an
    // absent option, which leaves `target` empty.
    return command.add_option_function<std::string>(name, [&target](const std::string& path) { target = path; },
                                                    description);
}

// A second call for the same command replaces its action.
void CommandLine::OnChosen(CLI::App& command, std::function<int()> action) { actions_[&command] = std::move(action); }

namespace {

// CLI11 says "--seed: 1 required N missing" for an option given without its value.
std::string Explained(const CLI::ParseError& e) {
    static const std::regex missing(R"(^(\S+): 1 required (\S+) missing$)");
    std::string what = e.what();
    // For example "--seed: 1 required N missing" becomes "--seed needs a value (N)"; other
    // messages pass through unchanged.
    if (std::smatch m; dynamic_cast<const CLI::ArgumentMismatch*>(&e) && std::regex_match(what, m, missing))
        return m[1].str() + " needs a value (" + m[2].str() + ")";
    return what;
}

}  // namespace

const CLI::Validator& WholeNumber() {
    static const CLI::Validator check(
        [](const std::string& text) -> std::string {
            std::uint64_t v = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars takes no sign here, so "-1" fails; "12x" stops at the x, short of the
            // end, and 18446744073709551616 is out of range.
            if (text.empty() || ec != std::errc{} || p != text.data() + text.size())
                return "takes a whole number from 0 to 18446744073709551615, not '" + text + "'";
            return {};
        },
        "");
    return check;
}

const CLI::Validator& PositiveNumber() {
    static const CLI::Validator check(
        [](const std::string& text) -> std::string {
            double v = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars can read "nan" and "inf": !(v > 0) turns away NaN, which v <= 0 would let
            // through, and isfinite turns away infinity.
            if (text.empty() || ec != std::errc{} || p != text.data() + text.size() || !(v > 0) || !std::isfinite(v))
                return "takes a number above 0, not '" + text + "'";
            return {};
        },
        "");
    return check;
}

int CommandLine::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    try {
        // CLI11 reports help by throwing types derived from ParseError, so their handlers must
        // stand before the general one.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string command = "skyhangar";
        // Names the command reached before the error, so a bad option after "save import" points
        // to 'skyhangar save import --help'.
        for (const CLI::App* c = &app; !c->get_subcommands().empty();) {
            c = c->get_subcommands().front();
            command += " " + c->get_name();
        }
        err << "skyhangar: " << Explained(e) << "\n"
            << "Run '" << command << " --help' for the usage.\n";
        return 2;
    }
    // The deepest command given: "save import" is the import's.
    const CLI::App* chosen = &app;
    while (!chosen->get_subcommands().empty()) chosen = chosen->get_subcommands().front();
    const auto it = actions_.find(chosen);
    if (it == actions_.end()) {
        err << "skyhangar: nothing is registered to run for this command\n";
        return 2;
    }
    return it->second();
}

int RunCommandLine(int argc, const char* const* argv, std::initializer_list<Registration> commands,
                   std::ostream& out, std::ostream& err) {
    CommandLine cli;
    for (const Registration add : commands) add(cli);
    // The actions run inside this call, while `cli` is alive, so they may capture it by reference.
    return cli.Run(argc, argv, out, err);
}

}  // namespace sky::app
