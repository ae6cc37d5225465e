/*
 * Stores each event in memory first and then, if a file is open, appends it there as one JSON
 * line. The first file failure after an open goes to the debug log, if there is one, and later
 * ones are dropped. Cursors are plain indexes, which hold because records are only added at the
 * end.
 */
#include "platform/services/Events.h"

#include <cerrno>
#include <cstring>

#include "platform/services/DebugLog.h"
#include "platform/services/Json.h"

namespace sky {

Analytics::~Analytics() = default;

std::string_view SinkName(EventSink sink) {
    return sink == EventSink::Analytics ? "analytics" : "attribution";
}

std::string EventJsonLine(const EventRecord& record) {
    std::string line = "{\"to\":";
    AppendJsonString(line, SinkName(record.to));
    line += ",\"name\":";
    AppendJsonString(line, record.name);
    line += ",\"params\":";
    // An absent set is written as null, a present but empty one as {}.
    if (!record.params) {
        line += "null";
    } else {
        line += '{';
        bool first = true;
        for (const auto& [key, value] : *record.params) {
            if (!first) line += ',';
            first = false;
            AppendJsonString(line, key);
            line += ':';
            AppendJsonString(line, value);
        }
        line += '}';
    }
    line += '}';
    return line;
}

void EventLog::Record(EventSink to, std::string_view name, std::optional<EventParams> params) {
    records_.push_back(EventRecord{to, std::string(name), std::move(params)});
    if (!file_) return;
    // Built from the stored record, because `params` has already been moved from.
    const std::string line = EventJsonLine(records_.back()) + '\n';
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size() || std::fflush(file_.get()) != 0) {
        ReportFileFailure("writing");
    }
}

// The span views records_ itself, so a later Record may reallocate the vector and leave it
// dangling.
std::span<const EventRecord> EventLog::Since(std::size_t cursor) const {
    if (cursor >= records_.size()) return {};
    return std::span<const EventRecord>(records_).subspan(cursor);
}

bool EventLog::OpenFile(const std::filesystem::path& path) {
    filePath_ = path;
    // Cleared before the attempt, so a failed open is reported even if the previous file's failure
    // already was.
    fileFailureReported_ = false;
    file_.reset(std::fopen(path.c_str(), "a"));
    if (!file_) {
        ReportFileFailure("opening");
        return false;
    }
    return true;
}

void EventLog::ReportFileFailure(std::string_view what) {
    // Copied at once, since building the message may change errno.
    const int error = errno;
    if (fileFailureReported_) return;
    fileFailureReported_ = true;
    if (debugLog_ != nullptr) {
        debugLog_->Write("events: " + std::string(what) + " " + filePath_.string() +
                         " failed: " + std::strerror(error) + " (said once; events stay in memory)");
    }
}

}  // namespace sky
