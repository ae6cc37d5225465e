#pragma once
// Copies the game's write-ahead log into its database on a thread of its own.
//
// A checkpoint syncs the log and then the database, and the syncs take as long as the data written
// since the last one: done by the frame that happens to fill the log, they stall it (during a
// fast-forward, a thousand frames' log every fraction of a second). The game's connection asks
// for one here instead, after a commit that leaves the log long, and goes on at once: a commit and
// a checkpoint can run side by side. The log starts over only once all of it is copied, which a
// thread that copies behind a stream of commits may never see, so the frames committed while it
// ran are copied by the game's connection afterwards (few frames, little to sync); that is the
// caller's part (see TakeFinished). A checkpoint only copies frames that are committed already,
// so it changes nothing a kill could catch half done. A durable commit waits for a checkpoint in
// progress and then checkpoints itself, so it is synced before it returns.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace sky {

class SqliteConnection;

class LogCheckpointer {
public:
    explicit LogCheckpointer(std::filesystem::path databaseFile);
    ~LogCheckpointer();  // waits for a checkpoint in progress
    LogCheckpointer(const LogCheckpointer&) = delete;
    LogCheckpointer& operator=(const LogCheckpointer&) = delete;

    // Asks for a checkpoint soon; returns at once. Requests before it starts make one checkpoint,
    // and requests while one runs are dropped.
    void Request();
    // No checkpoint runs on the thread while the returned lock is held.
    std::unique_lock<std::mutex> Hold();
    // The same when no checkpoint is running just now; otherwise a lock that owns nothing.
    std::unique_lock<std::mutex> HoldIfIdle();
    // Whether a checkpoint has finished since the last call (which forgets it).
    bool TakeFinished() { return finished_.exchange(false); }
    // Checkpoints done so far (for tests).
    long Done() const;

private:
    void Run();

    std::filesystem::path file_;
    mutable std::mutex mutex_;   // guards the flags
    std::condition_variable wake_;
    bool requested_ = false, stopping_ = false, busy_ = false;
    long done_ = 0;
    std::atomic<bool> finished_{false};
    std::mutex working_;         // held while a checkpoint runs
    std::unique_ptr<SqliteConnection> db_;  // the thread's own connection, opened at its first checkpoint
    std::thread thread_;         // last: starts once the rest is ready
};

}  // namespace sky
