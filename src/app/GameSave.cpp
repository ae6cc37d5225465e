#include "app/GameSave.h"

#include <stdexcept>

#include "app/SaveBackups.h"
#include "platform/store/StoreError.h"

namespace sky::app {

std::filesystem::path SaveFileIn(const std::filesystem::path& dataDir) { return dataDir / "save.db"; }

GameSave OpenGameSaveIn(const std::optional<std::filesystem::path>& dataDir, std::ostream& err) {
    if (dataDir) return OpenGameSave(SaveFileIn(*dataDir), err);
    GameSave save;
    save.store = Store::InMemory();
    return save;
}

GameSave OpenGameSave(const std::filesystem::path& file, std::ostream& err) {
    GameSave save;
    std::string holder;
    save.lock = SaveLock::TryTake(file, holder);
    if (!save.lock) throw std::runtime_error(file.string() + " is in use by " + holder + ": one game at a time on a save");
    BackUpAtStart(file, err);
    try {
        // Nobody else may write the save while this process holds its lock.
        save.store = Store::OpenFile(file, SaveWriters::OnlyThisStore);
        return save;
    } catch (const StoreError& e) {
        // A save that cannot be written just now is the disk's or another program's trouble, not
        // the file's: the player is told, and the file is left as it is.
        const bool damaged = e.fault() == StoreFault::Damaged || e.fault() == StoreFault::NotASave;
        if (!damaged) throw std::runtime_error(std::string(e.what()) + "\n" + DamagedSaveAdvice(file));
        std::optional<RestoredAtStart> restored;
        try {
            restored = RestoreNewestBackup(file);
        } catch (const std::exception& failed) {
            throw std::runtime_error(std::string(e.what()) + "\nIts newest backup could not be brought back: " +
                                     failed.what() + "\n" + DamagedSaveAdvice(file));
        }
        if (!restored) throw std::runtime_error(std::string(e.what()) + "\n" + DamagedSaveAdvice(file));
        save.restoredFrom = restored->when;
        save.restoredForLog = restored->forLog;
        err << "skyhangar: " << save.restoredForLog << "\n";
    }
    save.store = Store::OpenFile(file, SaveWriters::OnlyThisStore);
    return save;
}

}  // namespace sky::app
