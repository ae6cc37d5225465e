#pragma once
// A game as the tools play it (the scenario runner, the simulation, the monkey, the balance
// report): its save with the lock on it, the services with a deterministic clock and random source,
// the game on them once booted, and a finger that touches it through the player's input path.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "app/Finger.h"
#include "app/GameSave.h"
#include "core/Tuning.h"

namespace sky {
class GameHost;
class Store;
struct Services;
}  // namespace sky

namespace sky::app {

class GameSession {
public:
    // Opens the save of `dataDir`, or one in memory without it (a damaged or locked save throws, with
    // the message for the player), and the services seeded with `seed`.
    GameSession(const std::optional<std::filesystem::path>& dataDir, std::uint64_t seed, std::ostream& err);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Starts the game on the store as it stands; the finger plays its frames through `frames(n)`.
    // `drawn`: something will draw the game (a picture is taken); else what only shows (the trails)
    // is not worked out. The game plays with `tuning`.
    void Boot(std::function<void(long)> frames, bool drawn = true, const Tuning& tuning = StandardTuning());
    // The process dies: the game goes without its leaving steps, the save keeps what was committed.
    void Kill();

    GameHost* host() { return host_.get(); }  // null until booted
    Finger& finger() { return *finger_; }     // once booted
    Store& store() { return *store_; }
    Services& services() { return *services_; }

private:
    GameSave save_;  // the save file's lock, held until after the store below has gone
    std::unique_ptr<Store> store_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<Finger> finger_;
};

}  // namespace sky::app
