// skyhangar: play in a window, or play a scenario headless. `skyhangar --help` lists the commands;
// each one is registered in its own file (see app/Commands.h).
#include <iostream>

#include "app/Commands.h"

int main(int argc, char** argv) {
    using namespace sky::app;
    return RunCommandLine(argc, argv,
                          {
                              AddPlayCommand,
                              AddRunCommand,
                              AddSimulateCommand,
                              AddBalanceCommand,
                              AddSaveCommand,
                              AddMonkeyCommand,
                          },
                          std::cout, std::cerr);
}
