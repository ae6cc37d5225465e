#pragma once
// Every command of skyhangar, one registration each (see app/CommandLine.h); main.cpp lists them.
#include "app/CommandLine.h"

namespace sky::app {

void AddPlayCommand(CommandLine& cli);      // no subcommand: play in the window (Play.cpp)
void AddRunCommand(CommandLine& cli);       // run SCRIPT: a scenario headless (RunCommand.cpp)
void AddMonkeyCommand(CommandLine& cli);    // monkey: random play with the rules checked (MonkeyCommand.cpp)
void AddSimulateCommand(CommandLine& cli);  // simulate: a bot plays fast (SimulateCommand.cpp)
void AddBalanceCommand(CommandLine& cli);   // balance: many simulations summed up (BalanceCommand.cpp)
void AddSaveCommand(CommandLine& cli);      // save show|export|import|backups|restore (SaveCommand.cpp)

}  // namespace sky::app
