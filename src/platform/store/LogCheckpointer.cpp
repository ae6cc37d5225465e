#include "platform/store/LogCheckpointer.h"

#include <sqlite3.h>

#include <iostream>
#include <utility>

#include "platform/store/SqliteConnection.h"
#include "platform/store/StoreError.h"

namespace sky {

LogCheckpointer::LogCheckpointer(std::filesystem::path databaseFile)
    : file_(std::move(databaseFile)), thread_([this] { Run(); }) {}

LogCheckpointer::~LogCheckpointer() {
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LogCheckpointer::Request() {
    {
        std::lock_guard guard(mutex_);
        if (busy_) return;  // what it cannot copy now is the caller's to finish (TakeFinished)
        requested_ = true;
    }
    wake_.notify_one();
}

std::unique_lock<std::mutex> LogCheckpointer::Hold() { return std::unique_lock(working_); }

std::unique_lock<std::mutex> LogCheckpointer::HoldIfIdle() { return std::unique_lock(working_, std::try_to_lock); }

long LogCheckpointer::Done() const {
    std::lock_guard guard(mutex_);
    return done_;
}

void LogCheckpointer::Run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            if (stopping_) break;
            requested_ = false;
            busy_ = true;
        }
        std::lock_guard working(working_);
        try {
            if (!db_) {
                db_ = std::make_unique<SqliteConnection>(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
                sqlite3_busy_timeout(db_->handle(), 100);
                // A connection finds the log at its first read; until then it has none to copy.
                if (sqlite3_exec(db_->handle(), "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK)
                    db_->Fail("reading the save before its first checkpoint");
            }
            // Passive: copies what no reader still needs and never waits for the game's connection.
            // A busy answer only means another checkpoint ran; the next request tries again.
            const int rc = sqlite3_wal_checkpoint_v2(db_->handle(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                std::cerr << "save file " << file_.string() << ": checkpoint of the log failed: "
                          << sqlite3_errmsg(db_->handle()) << '\n';
        } catch (const StoreError& e) {
            std::cerr << e.what() << '\n';
        }
        std::lock_guard guard(mutex_);
        busy_ = false;
        finished_ = true;
        ++done_;
    }
    db_.reset();  // on this thread, which used it
}

}  // namespace sky
