// skyhangar simulate [--hours H] [--strategy idle|casual|greedy|noads] [--seed N] [--data DIR] [--csv FILE]
//                    [--plot FILE.png] [--screenshot FILE.png] [--set NAME=VALUE]... [--tuning FILE]
#include <unistd.h>

#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/Balance.h"
#include "app/Commands.h"
#include "app/Simulate.h"

namespace sky::app {

// Registers the simulate subcommand, its options and the callback that runs it. No option is read
// here: the parser fills the variables bound below, and the callback later turns them into
// SimulateOptions and returns what Simulate returns. Tuning combined with a data directory, or
// tuning that cannot be read, is reported on the error stream and ends with 2 before any game is
// played.
void AddSimulateCommand(CommandLine& cli) {
    // Held by shared pointers because the parser writes to these objects, and the callback reads
    // them, after this function has returned; the callback's copies of the pointers keep them
    // alive until then.
    auto options = std::make_shared<SimulateOptions>();
    auto strategy = std::make_shared<std::string>("greedy");
    CLI::App& sim = *cli.app.add_subcommand("simulate", "play the game fast with a bot and report how it progresses");
    sim.footer("The same seed and strategy play the same game.");
    sim.add_option("--hours", options->hours, "game hours to play (default 1)")->check(PositiveNumber())->type_name("H");
    sim.add_option("--strategy", *strategy, "how the bot plays: greedy (default), casual, idle or noads (greedy without advertisements)")
        ->check(CLI::IsMember({"idle", "casual", "greedy", "noads"}))
        ->type_name("NAME");
    sim.add_option("--seed", options->seed, "seed of the random source (default 1)")->check(WholeNumber())->type_name("N");
    cli.AddDataOption(sim, CommandLine::WithoutData::InMemory);
    AddPathOption(sim, "--csv", options->csv, "write one row per game minute to FILE")->type_name("FILE");
    AddPathOption(sim, "--plot", options->plot, "draw the curves into FILE.png")->type_name("FILE.png");
    AddPathOption(sim, "--screenshot", options->screenshot, "write the last frame to FILE.png")->type_name("FILE.png");
    auto sets = std::make_shared<std::vector<std::string>>();
    auto tuningFile = std::make_shared<std::optional<std::filesystem::path>>();
    sim.add_option("--set", *sets, "a tuning number, NAME=VALUE (repeatable; skyhangar balance --help lists them)")
        ->type_name("NAME=VALUE");
    AddPathOption(sim, "--tuning", *tuningFile, "tuning numbers from a JSON file of names and values")->type_name("FILE");
    cli.OnChosen(sim, [&cli, options, strategy, sets, tuningFile] {
        // The IsMember check has already limited the name to the four accepted ones, so the result
        // is dereferenced without a test.
        options->strategy = *ParseStrategy(*strategy);
        options->dataDir = cli.dataDir();
        // Either source of overrides is enough to enter here; with neither, options->tuning is
        // left as it was.
        if (!sets->empty() || *tuningFile) {
            // A tuning experiment never plays on a player's save.
            if (options->dataDir) {
                std::cerr << "skyhangar simulate: tuning overrides play on a save in memory only; leave out --data\n";
                return 2;
            }
            std::vector<std::pair<std::string, std::string>> overrides;
            Tuning tuning;
            std::string error;
            if (!ReadTuning(*tuningFile, *sets, overrides, tuning, error)) {
                std::cerr << "skyhangar simulate: " << error << "\n";
                return 2;
            }
            options->tuning = tuning;
        }
        // Descriptor 2 is standard error: progress is on at a terminal and off when that stream
        // goes to a file or a pipe.
        options->progress = isatty(2) != 0;
        return Simulate(*options, std::cout, std::cerr);
    });
}

}  // namespace sky::app
