// skyhangar simulate [--hours H] [--strategy idle|casual|greedy|noads] [--seed N] [--data DIR] [--csv FILE]
//                    [--plot FILE.png] [--screenshot FILE.png]
#include <unistd.h>

#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/Simulate.h"

namespace sky::app {

void AddSimulateCommand(CommandLine& cli) {
    auto options = std::make_shared<SimulateOptions>();
    auto strategy = std::make_shared<std::string>("greedy");
    CLI::App& sim = *cli.app.add_subcommand("simulate", "play the game fast with a bot and report how it progresses");
    sim.footer("The same seed and strategy play the same game.");
    sim.add_option("--hours", options->hours, "game hours to play (default 1)")->check(PositiveNumber())->type_name("H");
    sim.add_option("--strategy", *strategy, "how the bot plays: greedy (default), casual, idle or noads (greedy without advertisements)")
        ->check(CLI::IsMember({"idle", "casual", "greedy", "noads"}))
        ->type_name("NAME");
    sim.add_option("--seed", options->seed, "seed of the random source (default 1)")->check(WholeNumber())->type_name("N");
    cli.AddDataOption(sim);
    AddPathOption(sim, "--csv", options->csv, "write one row per game minute to FILE")->type_name("FILE");
    AddPathOption(sim, "--plot", options->plot, "draw the curves into FILE.png")->type_name("FILE.png");
    AddPathOption(sim, "--screenshot", options->screenshot, "write the last frame to FILE.png")->type_name("FILE.png");
    cli.OnChosen(sim, [&cli, options, strategy] {
        options->strategy = *ParseStrategy(*strategy);
        options->dataDir = cli.dataDir();
        options->progress = isatty(2) != 0;
        return Simulate(*options, std::cout, std::cerr);
    });
}

}  // namespace sky::app
