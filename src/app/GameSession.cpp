#include "app/GameSession.h"

#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "scene/GameHost.h"

namespace sky::app {

GameSession::GameSession(const std::optional<std::filesystem::path>& dataDir, std::uint64_t seed, std::ostream& err)
    : save_(OpenGameSaveIn(dataDir, err)),
      store_(std::move(save_.store)),
      services_(std::make_unique<Services>(Services::Deterministic(seed))) {}

// The game goes before the services and the store it plays on, the finger before the game.
GameSession::~GameSession() { Kill(); }

void GameSession::Boot(std::function<void(long)> frames, bool drawn, const Tuning& tuning) {
    host_ = std::make_unique<GameHost>(*store_, *services_, tuning);
    host_->scene().SetDrawn(drawn);
    // A damaged save brought back from its backup is told once, in the first game of the session.
    if (!save_.restoredForLog.empty()) {
        services_->debugLog->Write(save_.restoredForLog);
        host_->TellSaveRestored(save_.restoredFrom);
        save_.restoredForLog.clear();
    }
    finger_ = std::make_unique<Finger>(*host_, std::move(frames));
}

void GameSession::Kill() {
    finger_.reset();
    host_.reset();
}

}  // namespace sky::app
