// skyhangar balance [--hours H] [--strategies greedy,casual,idle,noads] [--seeds N] [--jobs J] [--out DIR]
//                   [--limits FILE] [--against DIR] [--set NAME=VALUE]... [--tuning FILE]
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/Balance.h"
#include "app/Commands.h"

namespace sky::app {

// Gathers the pairs from the file and the NAME=VALUE arguments first and applies them only
// afterwards, so a malformed argument is reported before `tuning` is touched. A name given in both
// places is applied twice, the --set value last. On false, `overrides` and `tuning` may be partly
// filled, and the caller must not go on with them.
bool ReadTuning(const std::optional<std::filesystem::path>& file, const std::vector<std::string>& sets,
                std::vector<std::pair<std::string, std::string>>& overrides, Tuning& tuning, std::string& error) {
    if (file) {
        std::ifstream in(*file, std::ios::binary);
        if (!in) {
            error = "cannot read the tuning file " + file->string();
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        Json doc;
        try {
            doc = Json::parse(text.str());
        } catch (const std::exception& e) {
            error = file->string() + " is not JSON: " + e.what();
            return false;
        }
        // An array or a bare number parses as JSON too, but has no names for the loop below to
        // read.
        if (!doc.is_object()) {
            error = file->string() + " must hold one object of names and values, {\"gift_box.interval\": 20, ...}";
            return false;
        }
        for (const auto& [name, value] : doc.items()) {
            // Both spellings end up as plain text: the string "20" is taken without its quotes and
            // the number 20 is dumped, so SetTuningValue has one form to read.
            const std::string v = value.is_string() ? value.get<std::string>() : DumpJson(value);
            overrides.emplace_back(name, v);
        }
    }
    for (const std::string& set : sets) {
        // Only the first '=' splits, so a=b=c gives the name a and the value b=c.
        const auto eq = set.find('=');
        if (eq == std::string::npos) {
            error = "--set takes NAME=VALUE, not '" + set + "'";
            return false;
        }
        overrides.emplace_back(set.substr(0, eq), set.substr(eq + 1));
    }
    for (const auto& [name, value] : overrides)
        if (!SetTuningValue(tuning, name, value, error)) return false;
    return true;
}

std::string TuningHelp() {
    std::string text = "Tuning numbers (--set NAME=VALUE, or a JSON file of them with --tuning):\n";
    for (const TuningName& n : TuningNames()) text += "  " + n.name + "  " + n.meaning + " (" + n.standard + ")\n";
    return text;
}

void AddBalanceCommand(CommandLine& cli) {
    // CLI11 keeps references to these variables and fills them while parsing, after this function
    // has returned. The shared pointers captured by the callback keep them alive until then.
    auto options = std::make_shared<BalanceOptions>();
    auto strategies = std::make_shared<std::string>("greedy,casual,idle,noads");
    auto sets = std::make_shared<std::vector<std::string>>();
    auto tuningFile = std::make_shared<std::optional<std::filesystem::path>>();
    auto limits = std::make_shared<std::optional<std::filesystem::path>>();
    auto against = std::make_shared<std::optional<std::filesystem::path>>();
    CLI::App& cmd = *cli.app.add_subcommand(
        "balance", "play every strategy over many seeds and report how the economy paces a player");
    cmd.footer("The same command gives the same report.json. The games play on saves in memory: a tuning override "
               "never reaches a player's save.\n\n" +
               TuningHelp());
    cmd.add_option("--hours", options->hours, "game hours each run plays (default 6)")->check(PositiveNumber())->type_name("H");
    cmd.add_option("--strategies", *strategies, "comma-separated: greedy, casual, idle, noads (default all four)")
        ->type_name("LIST");
    // The check applies only to a value that is given. The same holds for --jobs, whose default of
    // 0 (one per core) lies outside its accepted range of 1 to 1024.
    cmd.add_option("--seeds", options->seeds, "seeds 1..N for each strategy (default 8)")
        ->check(CLI::Range(1, 1000))
        ->type_name("N");
    cmd.add_option("--jobs", options->jobs, "runs at once (default: one per core)")->check(CLI::Range(1, 1024))->type_name("J");
    cmd.add_option("--out", options->out, "the report's folder (default ./balance)")->type_name("DIR");
    AddPathOption(cmd, "--limits", *limits, "check figures against the limits in FILE (JSON); exit 1 naming each broken")
        ->type_name("FILE");
    AddPathOption(cmd, "--against", *against, "compare with the report in DIR")->type_name("DIR");
    cmd.add_option("--set", *sets, "a tuning number, NAME=VALUE (repeatable; names below)")->type_name("NAME=VALUE");
    AddPathOption(cmd, "--tuning", *tuningFile, "tuning numbers from a JSON file of names and values")->type_name("FILE");
    cli.OnChosen(cmd, [&cli, options, strategies, sets, tuningFile, limits, against] {
        if (cli.dataDir()) {
            std::cerr << "skyhangar balance: plays on saves in memory only; --data is not for it\n";
            return 2;
        }
        // BalanceOptions starts with all four strategies, so the list must be emptied or the
        // chosen ones would only add to the defaults.
        options->strategies.clear();
        std::stringstream list(*strategies);
        std::string name;
        while (std::getline(list, name, ',')) {
            const auto s = ParseStrategy(name);
            if (!s) {
                std::cerr << "skyhangar balance: no strategy '" << name << "' (greedy, casual, idle, noads)\n";
                return 2;
            }
            // A repeated name is dropped and the order of first mention kept: greedy,idle,greedy
            // plays greedy, then idle.
            if (std::find(options->strategies.begin(), options->strategies.end(), *s) == options->strategies.end())
                options->strategies.push_back(*s);
        }
        // An unknown name has already returned 2 above, so this catches a list that held no name
        // at all.
        if (options->strategies.empty()) {
            std::cerr << "skyhangar balance: --strategies names none\n";
            return 2;
        }
        std::string error;
        if (!ReadTuning(*tuningFile, *sets, options->overrides, options->tuning, error)) {
            std::cerr << "skyhangar balance: " << error << "\n";
            return 2;
        }
        options->limits = *limits;
        options->against = *against;
        // Descriptor 2 is standard error, the stream handed to RunBalance as `err`, so redirecting
        // standard output does not turn the progress bar off.
        options->progress = isatty(2) != 0;
        return RunBalance(*options, std::cout, std::cerr);
    });
}

}  // namespace sky::app
