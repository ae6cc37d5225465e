// skyhangar run SCRIPT [--data DIR] [--seed N] [--save FILE.json] [--screenshot FILE.png] [--lang en|zh] [--debug]
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/Runner.h"

namespace sky::app {

void AddRunCommand(CommandLine& cli) {
    // The options live in a shared_ptr because CLI11 keeps references to these fields and fills
    // them while parsing, after this function has returned; the callback's copy of the pointer
    // keeps them alive until the run. An option left out keeps the value RunOptions starts with.
    auto options = std::make_shared<RunOptions>();
    CLI::App& run = *cli.app.add_subcommand("run", "play a scenario script headless and print the game's state as JSON lines");
    run.footer("The script commands and the output are described in docs/scenarios.md.");
    run.add_option("SCRIPT", options->script, "the scenario script to play")->required();
    cli.AddDataOption(run, CommandLine::WithoutData::InMemory);
    run.add_option("--seed", options->seed, "seed of the random source (default 1)")->check(WholeNumber())->type_name("N");
    AddPathOption(run, "--save", options->saveSeed, "seed the save from FILE.json, in the dump's \"store\" format")
        ->type_name("FILE.json");
    AddPathOption(run, "--screenshot", options->screenshot, "write the last frame to FILE.png")->type_name("FILE.png");
    run.add_option("--lang", options->language, "the system's language the game sees: en (the default) or zh")
        ->check(CLI::IsMember({"en", "zh"}))
        ->type_name("en|zh");
    cli.AddDebugOption(run);
    cli.OnChosen(run, [&cli, options] {
        // The data folder and the debug flag belong to the shared command line, so they are read
        // only here, once parsing is done. `cli` is captured by reference and must outlive the
        // parse.
        options->dataDir = cli.dataDir();
        options->debug = cli.debug();
        return RunScenario(*options, std::cout, std::cerr);
    });
}

}  // namespace sky::app
