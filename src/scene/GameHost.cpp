#include "scene/GameHost.h"

#include "core/SaveFormat.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/TriggerSystem.h"
#include "platform/tween/TweenSystem.h"
#include "scene/MainScene.h"

namespace sky {

GameHost::GameHost(Store& store, Services& services) : store_(store), services_(services) {
    scene_.SetLogSink([this](std::string_view line) { services_.debugLog->Write(line); });
    input_ = &scene_.SetSystem(FramePhase::Input, std::make_unique<InputSystem>(scene_));
    scene_.SetSystem(FramePhase::Tweens, std::make_unique<TweenSystem>(scene_));
    scene_.SetSystem(FramePhase::Triggers, std::make_unique<TriggerSystem>(scene_));
    scene_.Provide(store_);
    scene_.Provide(*services_.clock);
    scene_.Provide(*services_.random);
    scene_.Provide(*services_.ads);
    scene_.Provide(*services_.purchases);
    scene_.Provide(*services_.events);
    scene_.Provide(*services_.debugLog);
    scene_.Provide(*services_.audio);
    scene_.Provide(*this);
    // An older save is brought to this game's format before anything reads it.
    SaveFormat::Migrate(store_, [this](std::string_view line) { services_.debugLog->Write(line); });
    BuildMainScene(*this);
    // The platform reports a return right after start-up, so a cold start behaves like one.
    scene_.BroadcastAppPause(false);
    store_.Commit();
}

GameHost::~GameHost() = default;

void GameHost::Frame(double dt) {
    scene_.Frame(dt);
    services_.Tick(dt);
    try {
        store_.Commit();
    } catch (const std::exception& e) {
        // The changes stay pending and go with the next frame's commit.
        services_.debugLog->Write(std::string("save failed, will retry: ") + e.what());
    }
}

void GameHost::Background() {
    scene_.BroadcastAppPause(true);
    store_.Commit();
}

void GameHost::Return() {
    scene_.BroadcastAppPause(false);
    store_.Commit();
}

}  // namespace sky
