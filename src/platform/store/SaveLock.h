#pragma once
// Who holds a save: the game takes this lock for as long as it plays on a save file, and the save
// tools that replace a save refuse while someone holds it. An advisory lock (flock) on a file beside
// the save ("save.db.lock"); the system drops it when the holder ends, even by a crash, so a stale
// lock file never blocks anyone.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace sky {

class SaveLock {
public:
    // Takes the lock of `saveFile` (creating its folder and lock file when missing). Null when another
    // process holds it; `holder` then says who ("process 1234"), as far as the lock file tells.
    static std::unique_ptr<SaveLock> TryTake(const std::filesystem::path& saveFile, std::string& holder);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    static std::filesystem::path LockFileOf(const std::filesystem::path& saveFile);

private:
    explicit SaveLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace sky
