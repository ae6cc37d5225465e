#pragma once
// Rewarded advertisements. The game initialises the network once, asks whether an advertisement is
// ready for its placement, shows one, and learns the outcome either as a subscriber (every subscriber
// hears every result of a plain Show) or through the listener passed with Load / Show.
//
// Results never arrive inside the call that caused them: they are delivered from Tick, which the
// runtime calls once per frame on the main loop (a phone network would marshal its callbacks there
// too), and from EndShown. Listeners and subscribers are not owned. Game objects hold the handles of
// Listen / Listening, which end the connection when the holder goes, however it goes (a scene torn
// down without its handlers included); Unsubscribe / DropListener remain for owners that manage it
// by hand.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Subscription.h"

namespace sky {

class DebugLog;

enum class AdFinishResult { Failed, Skipped, Finished };
enum class AdShowState { Skipped, Completed, Unknown };
enum class AdLoadError { NotInitialized, NoFill, Internal };
enum class AdShowError { NotInitialized, NotReady, Internal };

// Names as they appear in the game's debug messages.
std::string_view ErrorKindName(AdLoadError kind);
std::string_view ErrorKindName(AdShowError kind);

// Hears every plain Show's progress while subscribed. Override what you need; the rest ignore.
class AdSubscriber {
public:
    virtual ~AdSubscriber() = default;
    virtual void OnAdReady(std::string_view placement) { (void)placement; }
    virtual void OnAdStarted(std::string_view placement) { (void)placement; }
    virtual void OnAdFinished(std::string_view placement, AdFinishResult result) { (void)placement, (void)result; }
    virtual void OnAdError(std::string_view message) { (void)message; }
};

class AdLoadListener {
public:
    virtual ~AdLoadListener() = default;
    virtual void OnAdLoaded(std::string_view placement) = 0;
    virtual void OnAdLoadFailed(std::string_view placement, AdLoadError kind, std::string_view message) = 0;
};

class AdShowListener {
public:
    virtual ~AdShowListener() = default;
    virtual void OnAdShowStarted(std::string_view placement) { (void)placement; }
    virtual void OnAdShowClicked(std::string_view placement) { (void)placement; }
    virtual void OnAdShowCompleted(std::string_view placement, AdShowState state) = 0;
    virtual void OnAdShowFailed(std::string_view placement, AdShowError kind, std::string_view message) = 0;
};

class AdNetwork {
public:
    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;
    virtual ~AdNetwork();

    // Subscribes `subscriber` for as long as the handle lives.
    [[nodiscard]] Subscription Listen(AdSubscriber& subscriber);
    // Hands back a handle that drops `load` and `show` (either may be null) when it goes, so that
    // a Load or Show made for them delivers nothing after their owner has gone.
    [[nodiscard]] Subscription Listening(AdLoadListener* load, AdShowListener* show);

    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    // Shows an advertisement; subscribers hear its start and its finish result.
    virtual void Show(std::string_view placement) = 0;
    // Shows an advertisement; only `listener` hears about it.
    virtual void Show(std::string_view placement, AdShowListener* listener) = 0;
    // Asks for an advertisement; `listener` later hears loaded or failed to load.
    virtual void Load(std::string_view placement, AdLoadListener* listener) = 0;
    virtual void Subscribe(AdSubscriber* subscriber) = 0;
    virtual void Unsubscribe(AdSubscriber* subscriber) = 0;
    // Forgets a listener: nothing more is delivered to it.
    virtual void DropListener(AdLoadListener* listener) = 0;
    virtual void DropListener(AdShowListener* listener) = 0;
    // Advances the network by the frame time and delivers what became due.
    virtual void Tick(double dt) = 0;

private:
    // Lets a handle that outlives the network know that there is nothing left to undo.
    std::shared_ptr<AdNetwork*> self_ = std::make_shared<AdNetwork*>(this);
};

// The local network. An advertisement fills 1 s after initialisation and 1 s after each one ends;
// a filled advertisement serves any placement. Subscribers hear "ready" for every placement the game
// has named so far (in IsReady, Load or Show) when an advertisement becomes ready. A shown
// advertisement plays until EndShown: the window counts 5 s down and ends it, the scenario runner
// ends it on its "ad" command.
class LocalAdNetwork final : public AdNetwork {
public:
    static constexpr double kFillSeconds = 1.0;
    // A load that can never be served (readiness forced off) fails after this long with NoFill.
    static constexpr double kNoFillSeconds = 0.5;

    // `debugLog` (optional, not owned) receives what a failing result handler threw; the other
    // handlers still hear their results.
    explicit LocalAdNetwork(DebugLog* debugLog = nullptr);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement) override;
    void Show(std::string_view placement, AdShowListener* listener) override;
    void Load(std::string_view placement, AdLoadListener* listener) override;
    void Subscribe(AdSubscriber* subscriber) override;
    void Unsubscribe(AdSubscriber* subscriber) override;
    void DropListener(AdLoadListener* listener) override;
    void DropListener(AdShowListener* listener) override;
    void Tick(double dt) override;

    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }

    bool IsShowing() const { return showing_.has_value(); }
    // The placement being shown, or empty when none is.
    std::string_view ShownPlacement() const { return showing_ ? std::string_view(showing_->placement) : ""; }
    // The player tapped the advertisement (its show listener hears a click).
    void ClickShown();
    // The shown advertisement ends with `result`; its outcome is delivered now. False when none shows.
    bool EndShown(AdFinishResult result);

    // Forces readiness (the scripts' "ad ready yes|no"): true = an advertisement is ready now, once
    // initialised, and again right after each one ends; false = none is ever ready and loads fail
    // with NoFill; nullopt = back to the normal fill. Subscribers hear the new readiness on the next
    // Tick.
    void SetReadyOverride(std::optional<bool> ready);
    std::optional<bool> ReadyOverride() const { return override_; }

private:
    struct Delivery;
    struct PendingLoad {
        std::string placement;
        AdLoadListener* listener;
        double waited = 0.0;
    };
    struct Shown {
        std::string placement;
        bool toListener;           // false: a plain Show, the subscribers hear it
        AdShowListener* listener;  // null once dropped
    };

    bool AdAvailable() const;  // an advertisement could be shown now, for any placement
    void NotePlacement(std::string_view placement) const;
    void Queue(Delivery delivery);
    void DeliverAll(std::vector<Delivery>& batch);
    void Deliver(const Delivery& delivery);
    void ReportHandlerFailure(std::string_view what) const;

    DebugLog* debugLog_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    double fillRemaining_ = 0.0;  // seconds until the next advertisement fills
    bool filled_ = false;
    bool readyAnnounced_ = false;
    std::optional<bool> override_;
    std::optional<Shown> showing_;
    mutable std::vector<std::string> placements_;  // named by the game, in first-seen order
    std::vector<AdSubscriber*> subscribers_;
    std::vector<PendingLoad> loads_;
    std::vector<Delivery> queue_;
    std::vector<Delivery>* delivering_ = nullptr;  // the batch being delivered, so drops reach it too
};

}  // namespace sky
