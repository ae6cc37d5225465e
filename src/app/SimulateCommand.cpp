// skyhangar simulate [--hours H] [--strategy idle|casual|greedy] [--seed N] [--data DIR] [--csv FILE]
//                    [--plot FILE.png]
#include <unistd.h>

#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/Simulate.h"

namespace sky::app {

void AddSimulateCommand(CommandLine& cli) {
    auto options = std::make_shared<SimulateOptions>();
    auto csv = std::make_shared<std::string>();
    auto plot = std::make_shared<std::string>();
    auto strategy = std::make_shared<std::string>("greedy");
    CLI::App& sim = *cli.app.add_subcommand("simulate", "play the game fast with a bot and report how it progresses");
    sim.add_option("--hours", options->hours, "game hours to play (default 1)")
        ->check(CLI::PositiveNumber)
        ->type_name("H");
    sim.add_option("--strategy", *strategy, "how the bot plays: greedy (default), casual or idle")
        ->check(CLI::IsMember({"idle", "casual", "greedy"}))
        ->type_name("NAME");
    sim.add_option("--seed", options->seed, "seed of the random source (default 1)")->check(WholeNumber())->type_name("N");
    cli.AddDataOption(sim);
    CLI::Option* csvOption = sim.add_option("--csv", *csv, "write one row per game minute to FILE")->type_name("FILE");
    CLI::Option* plotOption = sim.add_option("--plot", *plot, "draw the curves into FILE.png")->type_name("FILE.png");
    cli.OnChosen(sim, [&cli, options, csv, plot, strategy, csvOption, plotOption] {
        options->strategy = *ParseStrategy(*strategy);
        options->dataDir = cli.dataDir();
        if (csvOption->count() > 0) options->csv = *csv;
        if (plotOption->count() > 0) options->plot = *plot;
        options->progress = isatty(2) != 0;
        return Simulate(*options, std::cout, std::cerr);
    });
}

}  // namespace sky::app
