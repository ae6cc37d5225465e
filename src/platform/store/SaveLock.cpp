/*
 * Holds an exclusive flock on a file beside the save for as long as the object keeps its
 * descriptor open. TryTake asks for the lock without waiting; the winner writes its process id
 * into the file, and a refused caller reads it back for its message. The lock alone decides who
 * holds the save, not the file's existence or text.
 */
#include "platform/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace sky {

std::filesystem::path SaveLock::LockFileOf(const std::filesystem::path& saveFile) {
    return saveFile.string() + ".lock";
}

std::unique_ptr<SaveLock> SaveLock::TryTake(const std::filesystem::path& saveFile, std::string& holder) {
    std::error_code ec;
    if (saveFile.has_parent_path()) std::filesystem::create_directories(saveFile.parent_path(), ec);
    const std::filesystem::path lockFile = LockFileOf(saveFile);
    // No O_TRUNC: the lock is not won yet, and emptying the file here would wipe the holder's id.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        holder = "nobody can: " + lockFile.string() + " cannot be opened";
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        const std::string pid = n > 0 ? std::string(buf, std::size_t(n)) : std::string();
        holder = pid.empty() ? "another process" : "process " + pid;
        ::close(fd);
        return nullptr;
    }
    // The holder's process id, for the message of whoever is refused.
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // Only the message would lack the number; the lock itself holds.
    }
    return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

SaveLock::~SaveLock() { ::close(fd_); }

}  // namespace sky
