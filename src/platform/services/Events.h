#pragma once
// The game's reports to the analytics and install-attribution services. Locally nothing leaves the
// machine: each event is kept in memory (tests, scenario dumps) and, when a file is open, appended
// to it as one JSON line. Sending is fire-and-forget: a failing file never stops the game.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sky {

class DebugLog;

enum class EventSink { Analytics, Attribution };

// Parameters in the order the caller gave them.
using EventParams = std::vector<std::pair<std::string, std::string>>;

struct EventRecord {
    EventSink to = EventSink::Analytics;
    std::string name;
    std::optional<EventParams> params;  // nullopt: the event carries no parameter set at all
    friend bool operator==(const EventRecord&, const EventRecord&) = default;
};

std::string_view SinkName(EventSink sink);  // "analytics" / "attribution"

// {"to":"analytics","name":"...","params":{"key":"value",...}} or ...,"params":null}
std::string EventJsonLine(const EventRecord& record);

// What the game sees of the analytics and install-attribution services: it reports and forgets.
class Analytics {
public:
    virtual ~Analytics();
    virtual void Record(EventSink to, std::string_view name, std::optional<EventParams> params = std::nullopt) = 0;
};

class EventLog final : public Analytics {
public:
    // `debugLog` (optional, not owned) hears about file failures, once.
    explicit EventLog(DebugLog* debugLog = nullptr) : debugLog_(debugLog) {}

    void Record(EventSink to, std::string_view name, std::optional<EventParams> params = std::nullopt) override;

    const std::vector<EventRecord>& Records() const { return records_; }
    // Position after the newest event; hand it back to Since for "what happened since".
    std::size_t Cursor() const { return records_.size(); }
    std::span<const EventRecord> Since(std::size_t cursor) const;

    // Appends every later event to `path` (typically events.jsonl in the data directory), one line
    // each, flushed at once. False when it cannot be opened; events are then kept in memory only.
    bool OpenFile(const std::filesystem::path& path);
    void CloseFile() { file_.reset(); }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    void ReportFileFailure(std::string_view what);

    DebugLog* debugLog_;
    std::vector<EventRecord> records_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::filesystem::path filePath_;
    bool fileFailureReported_ = false;
};

}  // namespace sky
