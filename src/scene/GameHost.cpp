#include "scene/GameHost.h"

#include "core/SaveFormat.h"
#include "core/Strings.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/TriggerSystem.h"
#include "platform/tween/TweenSystem.h"
#include "scene/MainScene.h"
#include "scene/SaveNotice.h"

namespace sky {

GameHost::GameHost(Store& store, Services& services, const Tuning& tuning)
    : store_(store), services_(services), tuning_(tuning) {
    scene_.SetLogSink([this](std::string_view line) { services_.debugLog->Write(line); });
    input_ = &scene_.SetSystem(FramePhase::Input, std::make_unique<InputSystem>(scene_));
    scene_.SetSystem(FramePhase::Tweens, std::make_unique<TweenSystem>(scene_));
    scene_.SetSystem(FramePhase::Triggers, std::make_unique<TriggerSystem>(scene_));
    scene_.Provide(store_);
    scene_.Provide(*services_.clock);
    scene_.Provide(*services_.random);
    // The game sees the advertisement, purchase and analytics services only through their
    // interfaces; these are where the local ones are chosen.
    scene_.Provide<AdNetwork>(*services_.ads);
    scene_.Provide<PurchaseStore>(*services_.purchases);
    scene_.Provide<Analytics>(*services_.events);
    scene_.Provide(*services_.debugLog);
    scene_.Provide(*services_.audio);
    scene_.Provide(*this);
    scene_.Provide(tuning_);
    // A stored row the store could not read reads as absent: its default, nothing else touched.
    for (const std::string& line : store_.Unreadable())
        services_.debugLog->Write(line + "; the game reads it as absent (its default)");
    // An older save is brought to this game's format before anything reads it.
    SaveFormat::Migrate(store_, [this](std::string_view line) { services_.debugLog->Write(line); });
    strings_ = std::make_unique<::Strings>(store_, LanguageOfLocale(services_.locale));
    scene_.Provide(*strings_);
    BuildMainScene(*this);
    // The platform reports a return right after start-up, so a cold start behaves like one.
    scene_.BroadcastAppPause(false);
    Commit();
}

GameHost::~GameHost() = default;

void GameHost::Frame(double dt) {
    scene_.Frame(dt);
    services_.Tick(dt);
    Commit();
    if (toldFor_ > 0 && (toldFor_ -= dt) <= 0 && saveProblem_.empty()) ShowSaveNotice(scene_, "");
}

void GameHost::TellSaveRestored(std::string_view when) {
    const std::string line = strings_->Format(TextId::SaveRestored, {when});
    services_.debugLog->Write(line);
    // A save that cannot be written is the more urgent news: it keeps the notice.
    if (!saveProblem_.empty()) return;
    ShowSaveNotice(scene_, line);
    toldFor_ = kToldForSeconds;
}

void GameHost::Commit(bool durably) {
    try {
        if (durably)
            store_.CommitDurably();
        else
            store_.Commit();
    } catch (const StoreError& e) {
        // The changes stay pending and go with the next frame's commit; the player is told once,
        // and again only when the reason changes.
        if (saveProblem_ != e.what()) {
            saveProblem_ = e.what();
            services_.debugLog->Write(std::string("save failed, will retry every frame: ") + e.what());
            ShowSaveNotice(scene_, SaveNoticeText(*strings_, e));
        }
        return;
    }
    if (!saveProblem_.empty()) {
        saveProblem_.clear();
        services_.debugLog->Write("saving again: every change since the failure is saved");
        ShowSaveNotice(scene_, "");
    }
}

void GameHost::Background() {
    scene_.BroadcastAppPause(true);
    // The game may never come back: its leaving steps must survive a power cut too.
    Commit(/*durably=*/true);
}

void GameHost::Return() {
    scene_.BroadcastAppPause(false);
    Commit();
}

}  // namespace sky
