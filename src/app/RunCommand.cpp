// skyhangar run SCRIPT [--data DIR] [--seed N] [--save FILE.json] [--screenshot FILE.png]
#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/Runner.h"

namespace sky::app {

void AddRunCommand(CommandLine& cli) {
    auto options = std::make_shared<RunOptions>();
    auto save = std::make_shared<std::string>();
    auto screenshot = std::make_shared<std::string>();
    CLI::App& run = *cli.app.add_subcommand("run", "play a scenario script headless and print the game's state as JSON lines");
    run.footer("The script commands and the output are described in docs/scenarios.md.");
    run.add_option("SCRIPT", options->script, "the scenario script to play")->required();
    cli.AddDataOption(run);
    run.add_option("--seed", options->seed, "seed of the random source (default 1)")->check(WholeNumber())->type_name("N");
    CLI::Option* saveOption =
        run.add_option("--save", *save, "seed the save from FILE.json, in the dump's \"store\" format")->type_name("FILE.json");
    CLI::Option* shotOption =
        run.add_option("--screenshot", *screenshot, "write the last frame to FILE.png")->type_name("FILE.png");
    cli.OnChosen(run, [&cli, options, save, screenshot, saveOption, shotOption] {
        options->dataDir = cli.dataDir();
        if (saveOption->count() > 0) options->saveSeed = *save;
        if (shotOption->count() > 0) options->screenshot = *screenshot;
        return RunScenario(*options, std::cout, std::cerr);
    });
}

}  // namespace sky::app
