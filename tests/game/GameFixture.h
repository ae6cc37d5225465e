#pragma once
// Boots the whole game headless, as the window would but deterministic: an in-memory save, a manual
// clock at 2024-01-01 00:00:00 UTC, a seeded random source, recording services and frames of 1/60 s.
// It drives the game like a player: frames, waits, taps, restarts that keep the save.
//
// The tutorial is over in the fixture's games (a done record, "GuidanceThree/0", unless the test saved
// a record of its own): a test of something else is not led through it. PlayTutorial() before the
// boot leaves the save as the test made it, so that a new player meets the tutorial.
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/GameManager.h"
#include "core/MainBackground.h"
#include "core/PlayerProgress.h"
#include "core/Tuning.h"
#include "core/Wallet.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "scene/GameHost.h"

namespace testgame {

class GameFixture {
public:
    static constexpr double kFrame = sky::GameHost::kFrameTime;
    // At launch the ranking panel is shown for a second (under the start page) so that the player's
    // place is filled; like every open panel it holds the gift-box timer meanwhile, so the first box
    // comes this much after its 30 s.
    static constexpr double kRankingFirstShowing = 1.0;

    explicit GameFixture(std::uint64_t seed = 1)
        : store_(sky::Store::InMemory()), services_(sky::Services::Deterministic(seed)) {}
    // The same on a save of the test's choosing (a file, for the tests of the disk's faults).
    explicit GameFixture(std::unique_ptr<sky::Store> store, std::uint64_t seed = 1)
        : store_(std::move(store)), services_(sky::Services::Deterministic(seed)) {}

    // Builds the main scene on the save as it is now; later calls do nothing.
    sky::GameHost& Boot() {
        if (!host_) {
            if (!playTutorial_ && !store_->HasKey("GuidanceType")) store_->SetString("GuidanceType", "GuidanceThree/0");
            store_->Commit();
            host_ = std::make_unique<sky::GameHost>(*store_, services_, tuning);
        }
        return *host_;
    }
    // The process dies (no leaving steps) and the game starts again on the same save.
    void Restart() {
        host_.reset();
        Boot();
    }

    // The numbers the game boots with (set before the boot); the game's own unless a test tunes it.
    Tuning tuning;

    // Before the boot: the tutorial runs as for a real player.
    void PlayTutorial() { playTutorial_ = true; }

    sky::GameHost& host() { return Boot(); }
    sky::Scene& scene() { return Boot().scene(); }
    sky::Store& store() { return *store_; }
    sky::Services& services() { return services_; }
    GameManager& gm() {
        Boot();
        return scene().Require<GameManager>("the test");
    }
    Wallet& wallet() { return scene().Require<Wallet>("the wallet"); }
    PlayerProgress& player() { return scene().Require<PlayerProgress>("the player's record"); }
    // The main screen's background ("BG"), which the main screen's objects sit on.
    sky::Object& background() { return scene().Require<MainBackground>("the main background").object(); }

    void Frames(long n) {
        for (long i = 0; i < n; ++i) {
            Boot().Frame(kFrame);
            if (afterFrame) afterFrame();
        }
    }
    // Runs after every frame's commit (a test that watches what each frame saved).
    std::function<void()> afterFrame;
    void Wait(double seconds) { Frames(std::lround(seconds / kFrame)); }

    sky::Object& Find(std::string_view path) {
        sky::Object* o = scene().Find(path);
        if (o == nullptr) throw std::logic_error("no object " + std::string(path));
        return *o;
    }
    // What a label shows.
    const std::string& LabelText(std::string_view path) {
        const auto* text = Find(path).GetComponent<sky::Text>();
        if (text == nullptr) throw std::logic_error("no label " + std::string(path));
        return text->text;
    }
    // Press on the object's centre for one frame, release there for one frame.
    void Tap(const sky::Object& target) {
        const sky::Vec2 p = target.WorldPosition();
        host().input().PointerDown(p);
        Frames(1);
        host().input().PointerUp(p);
        Frames(1);
    }

private:
    std::unique_ptr<sky::Store> store_;
    sky::Services services_;
    std::unique_ptr<sky::GameHost> host_;
    bool playTutorial_ = false;
};

// The wallet and the player's record of the scene the manager is in.
inline Wallet& WalletOf(const GameManager& gm) { return gm.scene().Require<Wallet>("the wallet"); }
inline PlayerProgress& PlayerOf(const GameManager& gm) { return gm.scene().Require<PlayerProgress>("the player's record"); }

// A test that needs a balance after the boot sets it through the wallet's doors: everything paid
// away, then the amount earned (the lifetime total stays).
inline void SetBalance(Wallet& wallet, const Money& money) {
    wallet.TryPay(Price::InMoney(wallet.Balance()));
    wallet.EarnMoney(money, Wallet::Earning::BalanceOnly, Wallet::Showing::AtOnce);
}
inline void SetDiamonds(Wallet& wallet, std::int64_t count) {
    wallet.TryPay(Price::InDiamonds(wallet.DiamondCount()));
    wallet.EarnDiamonds(Diamonds::Of(count));
}
inline void SetStars(Wallet& wallet, const Money& stars) {
    wallet.TryPay(Price::InStars(wallet.Stars()));
    wallet.EarnStars(stars);
}
// Levels only rise: the record goes up a level at a time (each starting its points again).
inline void SetLevel(PlayerProgress& player, std::int32_t level) {
    while (player.Level() < level) player.LevelUp();
}
inline void SetPoints(PlayerProgress& player, std::int32_t points) { player.AddPoints(points - player.Points()); }

}  // namespace testgame
