// skyhangar save show [--json] | export FILE.json | import FILE.json | backups | restore N   [--data DIR]
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/Play.h"
#include "app/SaveBackups.h"
#include "app/SaveTools.h"

namespace sky::app {

// Options are filled when the command line is parsed, after this function has returned. So each
// value an option writes to lives in a shared_ptr, which the action's lambda holds and so keeps
// alive. `cli` is captured by reference and has to outlive the parse and the chosen action.
void AddSaveCommand(CommandLine& cli) {
    CLI::App& save = *cli.app.add_subcommand("save", "look at, export, import or restore the save");
    // Exactly one subcommand per call, which is also why export and import can share `file` below.
    save.require_subcommand(1);
    cli.AddDataOption(save);
    // Looked up when a command runs, not here: --data has no value before the parse.
    auto dataDir = [&cli] {
        PlayOptions where;
        where.dataDir = cli.dataDir();
        return DataDirectory(where);
    };

    CLI::App& show = *save.add_subcommand("show", "the save in human form");
    auto json = std::make_shared<bool>(false);
    show.add_flag("--json", *json, "the raw store instead, in the runner's \"store\" format");
    cli.AddDataOption(show);
    cli.OnChosen(show, [dataDir, json] { return ShowSave(dataDir(), *json, std::cout, std::cerr); });

    auto file = std::make_shared<std::string>();
    CLI::App& exportCommand = *save.add_subcommand("export", "write the whole save to FILE.json");
    exportCommand.add_option("FILE.json", *file, "where to write it")->required();
    cli.AddDataOption(exportCommand);
    cli.OnChosen(exportCommand, [dataDir, file] { return ExportSave(dataDir(), *file, std::cout, std::cerr); });

    CLI::App& importCommand = *save.add_subcommand(
        "import", "replace the save with FILE.json, after checking every key (not while the game plays on it)");
    // A missing file is stopped during the parse, before ImportSave runs; export has no such check
    // because it creates its file.
    importCommand.add_option("FILE.json", *file, "the save to bring in, in the runner's \"store\" format")
        ->required()
        ->check(CLI::ExistingFile);
    cli.AddDataOption(importCommand);
    cli.OnChosen(importCommand, [dataDir, file] { return ImportSave(dataDir(), *file, std::cout, std::cerr); });

    CLI::App& backups = *save.add_subcommand("backups", "list the backups made at each start (the newest five)");
    cli.AddDataOption(backups);
    cli.OnChosen(backups, [dataDir] { return ListBackups(dataDir(), std::cout, std::cerr); });

    auto number = std::make_shared<int>(0);
    CLI::App& restore = *save.add_subcommand("restore", "bring backup N back (the save as it is becomes a backup first)");
    // The check turns away 0 and negatives during the parse, so the 0 that `number` starts with
    // never gets to RestoreBackup.
    restore.add_option("N", *number, "the backup's number in 'skyhangar save backups' (1: the newest)")
        ->required()
        ->check(CLI::PositiveNumber);
    cli.AddDataOption(restore);
    cli.OnChosen(restore, [dataDir, number] { return RestoreBackup(dataDir(), *number, std::cout, std::cerr); });
}

}  // namespace sky::app
