// skyhangar: play in a window, or play a scenario headless.
//
//   skyhangar [--data DIR]                         play in a window (the default)
//   skyhangar run SCRIPT [--data DIR] [--seed N] [--save FILE.json] [--screenshot FILE.png]
//   skyhangar monkey --events N --seed S [--data DIR]  random play with invariant checks
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Monkey.h"
#include "app/Play.h"
#include "app/Runner.h"
#include "app/Simulate.h"

namespace {

void Usage(std::ostream& out) {
    out << "usage:\n"
           "  skyhangar [--data DIR]            play in a window\n"
           "  skyhangar run SCRIPT [--data DIR] [--seed N] [--save FILE.json] [--screenshot FILE.png]\n"
           "                                    play a scenario headless and print its state as JSON\n"
           "  skyhangar monkey --events N --seed S [--data DIR]\n"
           "                                    random play with invariant checks\n"
           "See docs/scenarios.md for the script commands.\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Random play with invariant checks (app/Monkey.h).
    if (!args.empty() && args[0] == "monkey")
        return sky::app::MonkeyCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    if (!args.empty() && args[0] == "simulate") {
        sky::app::SimulateOptions sim;
        sim.progress = isatty(2) != 0;
        for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
            const std::string& a = args[i];
            const std::string& v = args[i + 1];
            if (a == "--hours") sim.hours = std::stod(v);
            else if (a == "--strategy") sim.strategy = *sky::app::ParseStrategy(v);
            else if (a == "--seed") sim.seed = std::stoull(v);
            else if (a == "--data") sim.dataDir = v;
            else if (a == "--csv") sim.csv = v;
            else if (a == "--plot") sim.plot = v;
        }
        return sky::app::Simulate(sim, std::cout, std::cerr);
    }
    sky::app::RunOptions run;
    sky::app::PlayOptions play;
    bool scenario = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> std::string {
            if (i + 1 >= args.size()) {
                std::cerr << "skyhangar: " << flag << " needs a value\n";
                std::exit(2);
            }
            return args[++i];
        };
        if (a == "-h" || a == "--help") {
            Usage(std::cout);
            return 0;
        } else if (a == "run" && !scenario && run.script.empty()) {
            scenario = true;
            run.script = value("run");
        } else if (a == "--data") {
            run.dataDir = value("--data");
            play.dataDir = run.dataDir;
        } else if (a == "--seed") {
            const std::string s = value("--seed");
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), run.seed);
            if (ec != std::errc{} || p != s.data() + s.size()) {
                std::cerr << "skyhangar: --seed takes a whole number, not '" << s << "'\n";
                return 2;
            }
        } else if (a == "--save") {
            run.saveSeed = value("--save");
        } else if (a == "--screenshot") {
            run.screenshot = value("--screenshot");
        } else {
            std::cerr << "skyhangar: unknown argument '" << a << "'\n";
            Usage(std::cerr);
            return 2;
        }
    }
    if (scenario) return sky::app::RunScenario(run, std::cout, std::cerr);
    return sky::app::Play(play, std::cout, std::cerr);
}
