// skyhangar monkey --events N [--seed S] [--data DIR]
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/Monkey.h"

namespace sky::app {

void AddMonkeyCommand(CommandLine& cli) {
    // Shared because parsing writes into these fields after this function has returned: the
    // options bind to them by reference, and the callback's copy of the pointer keeps them alive.
    // A plain local would dangle.
    auto options = std::make_shared<MonkeyOptions>();
    CLI::App& monkey = *cli.app.add_subcommand("monkey", "play random steps and check the game's rules after every frame");
    monkey.footer("A broken rule stops the run and leaves monkey-replay-S.txt, a script for `skyhangar run`.");
    // 0 passes the check; a negative count is refused while parsing, before the monkey starts.
    monkey.add_option("--events", options->events, "how many random steps to play (default 1000)")
        ->check(CLI::Range(0L, 1'000'000'000L))
        ->type_name("N");
    monkey.add_option("--seed", options->seed, "seed of the random steps and of the game (default 1)")
        ->check(WholeNumber())
        ->type_name("S");
    cli.AddDataOption(monkey, CommandLine::WithoutData::InMemory);
    cli.OnChosen(monkey, [&cli, options] {
        // Read here, not at registration, when nothing has been parsed yet.
        options->dataDir = cli.dataDir();
        return RunMonkey(*options, std::cout, std::cerr);
    });
}

}  // namespace sky::app
