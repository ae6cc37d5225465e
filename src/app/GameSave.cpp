#include "app/GameSave.h"

#include <stdexcept>

#include "app/SaveBackups.h"
#include "platform/store/StoreError.h"

namespace sky::app {

GameSave OpenGameSave(const std::filesystem::path& file, std::ostream& err) {
    GameSave save;
    std::string holder;
    save.lock = SaveLock::TryTake(file, holder);
    if (!save.lock) throw std::runtime_error(file.string() + " is in use by " + holder + ": one game at a time on a save");
    BackUpAtStart(file, err);
    try {
        save.store = Store::OpenFile(file);
    } catch (const StoreError& e) {
        throw std::runtime_error(std::string(e.what()) + "\n" + DamagedSaveAdvice(file));
    }
    return save;
}

}  // namespace sky::app
