#pragma once
// The game as one thing to run: the scene with its frame systems and services, the saved game, and
// the frame step that ties them together. The window, the headless scenario runner and the game's
// tests all drive the game through a GameHost.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Tuning.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"

class Strings;

namespace sky {

class InputSystem;

class GameHost {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    // Builds the main scene at once; the store and the services outlive the host. The game plays
    // with `tuning` (a copy, found through the scene).
    GameHost(Store& store, Services& services, const Tuning& tuning = StandardTuning());
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Scene& scene() { return scene_; }
    Store& store() { return store_; }
    Services& services() { return services_; }
    InputSystem& input() { return *input_; }

    // One frame: the scene's frame, then the services' tick (clock, advertisements), then the
    // frame's writes committed to the save in one go.
    void Frame(double dt = kFrameTime);
    // The app goes to the background / returns.
    void Background();
    void Return();

    // The popup text the player sees now, if any (the game sets this up).
    std::function<std::optional<std::string>()> popupText;

    // Tells the player that a damaged save was brought back from its newest backup, the game as it
    // was `when`, the way a save that cannot be written is told: on the notice at the top of the
    // screen, for a few seconds of play, in the player's language; the line goes to the debug log too.
    void TellSaveRestored(std::string_view when);
    static constexpr double kToldForSeconds = 12;

    // The reason the last commit failed; empty while saving works.
    const std::string& saveProblem() const { return saveProblem_; }

private:
    // Commits the frame's writes; a failure is kept pending, told in the log and on screen once, and
    // tried again with the next commit.
    // `durably`: on disk before it returns, as the moments that must survive a power cut are.
    void Commit(bool durably = false);

    std::string saveProblem_;
    double toldFor_ = 0;  // seconds the told line stays up
    Store& store_;
    Services& services_;
    Tuning tuning_;
    // Every text a player reads, in the saved language or the system's; the scene holds it.
    std::unique_ptr<::Strings> strings_;
    Scene scene_;
    InputSystem* input_ = nullptr;
};

}  // namespace sky
