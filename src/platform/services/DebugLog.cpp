/*
 * Sends each message to up to three places: stderr when verbose, the log file when open, and a
 * bounded queue in memory. A cursor counts lines from the very first, and the number of dropped
 * lines turns it into a queue index, so it stays usable while old lines fall away.
 */
#include "platform/services/DebugLog.h"

#include <cerrno>
#include <cstring>

namespace sky {

void DebugLog::Write(std::string_view line) {
    if (verbose_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (file_) {
        const bool written = std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size() &&
                             std::fputc('\n', file_.get()) != EOF && std::fflush(file_.get()) == 0;
        if (!written && !fileFailureReported_) {
            // Said once, on stderr: the log cannot report its own file failing into that file.
            fileFailureReported_ = true;
            std::fprintf(stderr, "debug log: writing the log file failed: %s\n", std::strerror(errno));
        }
    }
    lines_.emplace_back(line);
    if (lines_.size() > kKeptLines) {
        lines_.pop_front();
        ++dropped_;
    }
}

std::vector<std::string> DebugLog::LinesSince(std::size_t cursor) const {
    // With 5 lines dropped, cursor 8 becomes index 3; cursor 2 becomes 0, the oldest line kept.
    const std::size_t first = cursor > dropped_ ? cursor - dropped_ : 0;
    if (first >= lines_.size()) return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end()};
}

bool DebugLog::OpenFile(const std::filesystem::path& path) {
    file_.reset(std::fopen(path.c_str(), "a"));
    fileFailureReported_ = false;
    if (!file_) {
        const int error = errno;
        // file_ is null here, so this call cannot come back to the file.
        Write("debug log: cannot open " + path.string() + ": " + std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace sky
