// The command line as a player types it: help for every command, and usage errors that say what is
// wrong and exit with 2.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunBinary.h"

TEST(CommandLine, HelpAndUsageErrors) {
    // A real script, so the errors expected below come from the arguments and not from a missing
    // file.
    const auto script = testrun::WriteScript("cli.txt", "frames 1\ndump store\n");
    const std::string s = "'" + script.string() + "'";
    // Each `says` is a piece of the output, so the text around it may change freely. The upper
    // bound in the seed message is 2^64 - 1, the largest unsigned 64-bit number. The seed "-1" has
    // to be taken as the option's value and refused as such, not read as another option.
    const struct {
        std::string args;
        int status;
        const char* says;  // on stdout for status 0, on stderr otherwise
    } cases[] = {
        {"--help", 0, "Usage: skyhangar [OPTIONS] [SUBCOMMAND]"},
        {"-h", 0, "play a scenario script headless"},
        {"run --help", 0, "--screenshot FILE.png"},
        {"run " + s + " --help", 0, "Usage: skyhangar run [OPTIONS] SCRIPT"},
        {"--bogus", 2, "skyhangar: The following argument was not expected: --bogus"},
        {"frobnicate", 2, "not expected: frobnicate"},
        {"run", 2, "SCRIPT is required\nRun 'skyhangar run --help' for the usage."},
        {"run " + s + " --seed", 2, "--seed needs a value (N)"},
        {"run " + s + " --seed lots", 2, "--seed: takes a whole number from 0 to 18446744073709551615, not 'lots'"},
        {"run " + s + " --seed -1", 2, "not '-1'"},
        {"run " + s + " --data", 2, "--data needs a value (DIR)"},
        {"run " + s + " " + s, 2, "not expected"},
        {"simulate --help", 0, "--strategy NAME"},
        {"simulate --strategy lazy", 2, "--strategy: lazy not in {idle,casual,greedy,noads}"},
        {"balance --help", 0, "shop.price_growth"},
        {"balance --seeds 0", 2, "--seeds"},
        {"simulate --hours -1", 2, "--hours: takes a number above 0, not '-1'\nRun 'skyhangar simulate --help'"},
    };
    for (const auto& c : cases) {
        const auto r = testrun::Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        // The expected status picks the stream: help has to arrive on stdout and a usage error on
        // stderr, so text sent to the wrong one fails the case.
        EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.says), std::string::npos) << c.args << "\n" << r.out << r.err;
    }
    std::filesystem::remove(script);
}

TEST(CommandLine, TheDataFolderMayStandBeforeOrAfterTheCommand) {
    const auto script = testrun::WriteScript("cli_data.txt", "frames 1\n");
    for (const bool before : {true, false}) {
        // Both passes use the same folder name. It is removed before and after each run, so the
        // save of the first pass can't satisfy the check in the second.
        const auto dir = std::filesystem::temp_directory_path() / ("skyhangar_cli_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        const std::string data = "--data '" + dir.string() + "'";
        const std::string run = "run '" + script.string() + "' --seed 4";
        // The additions bind tighter than the conditional, so each branch is a whole command line.
        const auto r = testrun::Run(before ? data + " " + run : run + " " + data);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "save.db")) << (before ? "before" : "after");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::remove(script);
}

// The debug button is for developers: hidden unless --debug is given, before or after the command.
TEST(CommandLine, TheDebugButtonShowsOnlyWithTheDebugFlag) {
    const auto script = testrun::WriteScript("cli_debug.txt", "frames 1\ndump scene\n");
    const std::string run = "run '" + script.string() + "'";
    const struct {
        std::string args;
        bool shown;
    } cases[] = {{run, false}, {run + " --debug", true}, {"--debug " + run, true}};
    for (const auto& c : cases) {
        const auto r = testrun::Run(c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.err;
        // Compares found with expected, so one check serves both the hidden and the shown cases.
        // The quotes are part of the search text: they match the complete path and not a longer
        // one of some object beneath the button.
        EXPECT_EQ(r.out.find("\"Canvas/BG/DebugButton\"") != std::string::npos, c.shown) << c.args;
    }
    std::filesystem::remove(script);
}

// The headless commands keep their save in memory without --data, and their help says so: a run and a
// simulation with the player's data folder and the current folder empty leave both empty.
TEST(CommandLine, WithoutDataTheHeadlessCommandsWriteNothingToDiskAsTheirHelpSays) {
    for (const char* command : {"run", "simulate", "monkey"}) {
        const auto help = testrun::Run(std::string(command) + " --help");
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.find(".local/share"), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("without it the save lives in memory and nothing of the game is written to disk"),
                  std::string::npos)
            << help.out;
    }
    // The general help does name the default folder, which shows that the search for
    // ".local/share" above looks for the right text.
    EXPECT_NE(testrun::Run("--help").out.find("~/.local/share/skyhangar"), std::string::npos) << "the window's default";

    const auto home = std::filesystem::temp_directory_path() / ("skyhangar_home_" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // The script changes a value and lets time pass, so the game has something it could save.
    const auto script = testrun::WriteScript("nodata.txt", "set level int 5\nwait 2\ndump store\n");
    // The current folder, HOME and XDG_DATA_HOME all lead into one empty folder, so a file written
    // to any of these places shows up in the single check at the end.
    const std::string env = "cd '" + home.string() + "' && env HOME='" + home.string() + "' XDG_DATA_HOME='" +
                            (home / "xdg").string() + "'";
    // The three commands must succeed; a command that failed at the start would leave the folder
    // empty as well and prove nothing.
    EXPECT_EQ(testrun::Run("run '" + script.string() + "'", env).status, 0);
    EXPECT_EQ(testrun::Run("simulate --hours 0.02 --strategy idle", env).status, 0);
    EXPECT_EQ(testrun::Run("monkey --events 50", env).status, 0);
    // The xdg folder was named but not created, so even an empty data folder made there fails
    // this.
    EXPECT_TRUE(std::filesystem::is_empty(home));
    std::filesystem::remove_all(home);
    std::filesystem::remove(script);
}
