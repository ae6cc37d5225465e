#pragma once
// The one error the persistent store raises: the save file cannot be opened, is not a store, is
// damaged, or a commit could not be written. The message names the file and the true cause, so the
// app can tell the player; the fault says which kind of trouble it is, so the app can decide whether
// to play on (it cannot write for now) or to stop (the file must not be touched).
#include <stdexcept>
#include <string>

namespace sky {

enum class StoreFault {
    Other,
    ReadOnly,   // the file or its folder cannot be written (permissions, a read-only disk)
    DiskFull,   // no room left on the disk
    Busy,       // another program holds the file locked
    NotASave,   // not a database, or another application's database
    Damaged,    // a save whose pages are broken
};

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message, StoreFault fault = StoreFault::Other)
        : std::runtime_error(message), fault_(fault) {}
    StoreFault fault() const { return fault_; }
    // The game can go on and try again later: the file is sound but cannot be written just now.
    bool Retryable() const {
        return fault_ == StoreFault::ReadOnly || fault_ == StoreFault::DiskFull || fault_ == StoreFault::Busy;
    }

private:
    StoreFault fault_;
};

}  // namespace sky
