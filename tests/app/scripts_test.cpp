// The two commands a newcomer types first, ./run and ./test, each copied as it is into a scratch
// checkout whose set-up step and ctest only report what they were asked: ./run builds the game's
// executable alone and hands every argument to it; ./test keeps the long tests out whatever else it
// is given, unless the arguments choose labels themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunBinary.h"

namespace {

namespace fs = std::filesystem;

class Scripts : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("skyhangar_scripts_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scripts");
        fs::create_directories(dir_ / "build");
        fs::create_directories(dir_ / "bin");
        for (const char* script : {"run", "test"})
            fs::copy_file(fs::path(SKYHANGAR_SOURCE_DIR) / script, dir_ / script);
        Stub("scripts/setup.sh", "echo \"setup $* target=${SKYHANGAR_TARGET:-all}\" >> \"$(dirname \"$0\")/../calls\"");
        Stub("build/skyhangar", "echo \"skyhangar $*\" >> \"$(dirname \"$0\")/../calls\"");
        Stub("bin/ctest", "echo \"ctest $*\" >> \"$(dirname \"$0\")/../calls\"");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Stub(const std::string& name, const std::string& body) {
        std::ofstream(dir_ / name) << "#!/usr/bin/env bash\n" << body << "\n";
        fs::permissions(dir_ / name, fs::perms::owner_all, fs::perm_options::add);
    }
    // Runs the copied script with the arguments; returns what the stubs were asked.
    std::string Calls(const std::string& command) {
        fs::remove(dir_ / "calls");
        // The settings of the ./test that runs this test are not the scratch checkout's.
        const std::string line = "cd '" + dir_.string() +
                                 "' && env -u SKYHANGAR_BUILD -u SKYHANGAR_CMAKE_ARGS -u SKYHANGAR_TARGET PATH='" +
                                 (dir_ / "bin").string() + "':\"$PATH\" " + command + " > /dev/null 2>&1";
        EXPECT_EQ(std::system(line.c_str()), 0) << command;
        return testrun::Slurp(dir_ / "calls");
    }

    fs::path dir_;
};

TEST_F(Scripts, RunBuildsTheGameAloneAndPassesEveryCommandOn) {
    const std::string root = dir_.string();
    EXPECT_EQ(Calls("./run"), "setup " + root + "/build target=skyhangar\nskyhangar \n");
    EXPECT_EQ(Calls("./run save show --json"), "setup " + root + "/build target=skyhangar\nskyhangar save show --json\n");
}

TEST_F(Scripts, TestKeepsTheLongTestsOutUnlessTheArgumentsChooseLabels) {
    const std::string root = dir_.string();
    const struct {
        const char* args;
        const char* ctest;  // what ctest is given after its output and jobs options
    } cases[] = {
        {"", "-LE long"},
        {"-j6", "-LE long -j6"},
        {"-R Scene", "-LE long -R Scene"},
        {"-L long", "-L long"},
        {"-j2 -L long", "-j2 -L long"},
        {"--label-regex=long", "--label-regex=long"},
        {"-LE slow", "-LE slow"},
    };
    for (const auto& c : cases) {
        const std::string calls = Calls(std::string("./test ") + c.args);
        const std::string ctest = calls.substr(calls.find("ctest"));
        SCOPED_TRACE(c.args);
        EXPECT_EQ(calls.substr(0, calls.find('\n')), "setup " + root + "/build target=all");
        // "ctest --output-on-failure -j N " then the labels and the arguments.
        const std::size_t jobs = ctest.find("-j ");
        ASSERT_NE(jobs, std::string::npos);
        const std::size_t rest = ctest.find(' ', jobs + 3);
        EXPECT_EQ(ctest.substr(rest + 1), std::string(c.ctest) + "\n");
    }
}

}  // namespace
