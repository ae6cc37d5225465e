#pragma once
// A virtual X server for tests of the real window: Xvfb started on a display number it picks itself
// (-displayfd), stopped when the object goes. Plus the child-process helpers those tests need.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testx {

// Whether an executable of that name is on PATH.
inline bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    for (std::size_t at = 0; at <= all.size();) {
        const std::size_t end = std::min(all.find(':', at), all.size());
        const std::filesystem::path dir = all.substr(at, end - at);
        if (!dir.empty() && ::access((dir / name).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// Starts `argv` with extra environment entries ("NAME=value"; "NAME=" removes NAME) and its output in
// `log` (appended). `keepFd` stays open in the child (for -displayfd).
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::filesystem::path& log, int keepFd = -1) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (const std::string& e : env) {
        const auto eq = e.find('=');
        const std::string name = e.substr(0, eq), value = e.substr(eq + 1);
        if (value.empty()) ::unsetenv(name.c_str());
        else ::setenv(name.c_str(), value.c_str(), 1);
    }
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    const int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, 0);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd) ::close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// The exit status once the process has ended within `timeout`, else nullopt (it still runs). A
// process killed by a signal reports 128 + the signal.
inline std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0) return -1;
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Ends a child that is still running: SIGTERM, then SIGKILL if it lingers.
inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    if (!WaitExit(pid, std::chrono::seconds(10))) {
        ::kill(pid, SIGKILL);
        WaitExit(pid, std::chrono::seconds(10));
    }
}

class Xvfb {
public:
    // Starts the server with one screen of the given size; display() is empty when it did not come up
    // within `timeout` (then error() says why).
    Xvfb(int width, int height, const std::filesystem::path& log, std::chrono::seconds timeout = std::chrono::seconds(60)) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error_ = "no pipe";
            return;
        }
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                     {}, log, fds[1]);
        ::close(fds[1]);
        // The server writes its display number and a newline once it accepts clients.
        std::string number;
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) {
                if (WaitExit(pid_, std::chrono::milliseconds(0))) break;
                continue;
            }
            char c = 0;
            if (::read(fds[0], &c, 1) != 1) break;
            if (c == '\n') {
                display_ = ":" + number;
                break;
            }
            number.push_back(c);
        }
        ::close(fds[0]);
        if (display_.empty()) error_ = "Xvfb did not start (see " + log.string() + ")";
    }
    ~Xvfb() { Stop(pid_); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace testx
