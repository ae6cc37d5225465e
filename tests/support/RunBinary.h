#pragma once
// Runs the real skyhangar binary (as players and outside checks do) and collects what it prints.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace testrun {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::string cur;
        for (char c : out) {
            if (c == '\n') {
                v.push_back(cur);
                cur.clear();
            } else {
                cur.push_back(c);
            }
        }
        if (!cur.empty()) v.push_back(cur);
        return v;
    }
};

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// args are passed to the shell as they stand (the test quotes them); `prefix` goes before the binary
// (an `env ...` to change its environment).
inline Result Run(const std::string& args, const std::string& prefix = "") {
    const auto dir = std::filesystem::temp_directory_path();
    const auto errFile = dir / ("skyhangar_err_" + std::to_string(::getpid()) + ".txt");
    const std::string cmd = prefix + (prefix.empty() ? "" : " ") + "'" + SKYHANGAR_BIN + "' " + args + " 2>'" + errFile.string() + "'";
    Result r;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
        const int st = ::pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    r.err = Slurp(errFile);
    std::filesystem::remove(errFile);
    return r;
}

// Writes a script to a fresh temporary file and returns its path.
inline std::filesystem::path WriteScript(const std::string& name, const std::string& text) {
    const auto p = std::filesystem::temp_directory_path() / ("skyhangar_" + std::to_string(::getpid()) + "_" + name);
    std::ofstream(p) << text;
    return p;
}

}  // namespace testrun
