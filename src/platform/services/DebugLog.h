#pragma once
// Developer messages: kept in memory for the scenario runner's dumps and the tests, echoed to stderr
// when verbose, and appended to a log file when one is open. Players never see them.
#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class DebugLog {
public:
    // Only the newest lines stay in memory; a handler that fails every frame must not grow the
    // process without bound. The file keeps everything.
    static constexpr std::size_t kKeptLines = 10000;

    void Write(std::string_view line);

    // Position after the newest line; hand it back to LinesSince to get what was written meanwhile.
    std::size_t Cursor() const { return dropped_ + lines_.size(); }
    // Lines written since `cursor` (those that already fell out of memory are skipped).
    std::vector<std::string> LinesSince(std::size_t cursor) const;
    std::vector<std::string> Lines() const { return LinesSince(0); }

    void SetVerbose(bool verbose) { verbose_ = verbose; }
    bool Verbose() const { return verbose_; }

    // Appends every later line to `path` (flushed per line). False when the file cannot be opened;
    // the log then goes on in memory only.
    bool OpenFile(const std::filesystem::path& path);
    void CloseFile() { file_.reset(); }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::deque<std::string> lines_;
    std::size_t dropped_ = 0;
    bool verbose_ = false;
    std::unique_ptr<std::FILE, FileCloser> file_;
    bool fileFailureReported_ = false;
};

}  // namespace sky
