/*
 * Plays the part of an advertisement network locally: an advertisement becomes available after a
 * countdown, is shown, and ends with a result. Show, Load and ClickShown call no handler
 * themselves; they queue deliveries, which Tick hands out once per frame. EndShown delivers at
 * once, unless it is called from inside a handler. Results go either to all subscribers or to the
 * one listener given with the request. Handlers may subscribe, unsubscribe, drop listeners or
 * start new requests while a batch is being delivered, and much of the care here serves that.
 */
#include "platform/services/Ads.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/services/DebugLog.h"

namespace sky {

namespace {

// Frame times are sums of binary fractions: sixty steps of 1/60 s may add up to a hair under 1 s.
constexpr double kTimeSlack = 1e-9;

constexpr std::string_view kNotInitialized = "advertisements are not initialised";

}  // namespace

// The switch has no default, so compilers can warn when a new error kind lacks a name. A value
// outside the enum gives "Unknown".
std::string_view ErrorKindName(AdLoadError kind) {
    switch (kind) {
        case AdLoadError::NotInitialized: return "NotInitialized";
        case AdLoadError::NoFill: return "NoFill";
        case AdLoadError::Internal: return "Internal";
    }
    return "Unknown";
}

std::string_view ErrorKindName(AdShowError kind) {
    switch (kind) {
        case AdShowError::NotInitialized: return "NotInitialized";
        case AdShowError::NotReady: return "NotReady";
        case AdShowError::Internal: return "Internal";
    }
    return "Unknown";
}

AdNetwork::~AdNetwork() = default;

// Subscribes at once and returns the undo step. That step holds only a weak reference to the
// network, so running it after the network has gone does nothing.
Subscription AdNetwork::Listen(AdSubscriber& subscriber) {
    Subscribe(&subscriber);
    return Subscription([weak = std::weak_ptr<AdNetwork*>(self_), s = &subscriber] {
        if (const auto network = weak.lock()) (*network)->Unsubscribe(s);
    });
}

// Registers nothing: it only packs the undo step for listeners that are handed to Load or Show
// separately. Either pointer may be null.
Subscription AdNetwork::Listening(AdLoadListener* load, AdShowListener* show) {
    return Subscription([weak = std::weak_ptr<AdNetwork*>(self_), load, show] {
        const auto network = weak.lock();
        if (!network) return;
        if (load != nullptr) (*network)->DropListener(load);
        if (show != nullptr) (*network)->DropListener(show);
    });
}

// One callback waiting to be made, stored as data. The kind decides which of the other fields
// count; the rest keep their defaults. The braces that build it name fields in declaration order,
// as C++ requires, so reordering the members breaks those calls.
struct LocalAdNetwork::Delivery {
    enum class Kind {
        // to the subscribers
        Ready, Started, Finished, Error,
        // to one listener
        Loaded, LoadFailed, ShowStarted, ShowClicked, ShowCompleted, ShowFailed,
    };
    Kind kind = Kind::Error;
    std::string placement{};
    std::string message{};
    AdFinishResult result = AdFinishResult::Failed;
    AdShowState state = AdShowState::Unknown;
    AdLoadError loadError = AdLoadError::Internal;
    AdShowError showError = AdShowError::Internal;
    AdLoadListener* loadListener = nullptr;
    AdShowListener* showListener = nullptr;
};

LocalAdNetwork::LocalAdNetwork(DebugLog* debugLog) : debugLog_(debugLog) {}

LocalAdNetwork::~LocalAdNetwork() = default;

// Starts the countdown to the first advertisement; Tick then counts kFillSeconds down.
void LocalAdNetwork::Initialize(std::string_view gameId, bool testMode) {
    if (initialized_) return;  // the game initialises once; a repeat changes nothing
    gameId_ = std::string(gameId);
    testMode_ = testMode;
    initialized_ = true;
    filled_ = false;
    fillRemaining_ = kFillSeconds;
}

// The override replaces only the fill. Even when forced to true, nothing is available before
// Initialize or while an advertisement is on screen.
bool LocalAdNetwork::AdAvailable() const {
    if (!initialized_ || showing_) return false;
    return override_ ? *override_ : filled_;
}

// Remembers each placement once, in the order first named, because Tick announces readiness to
// exactly these. It is const so that IsReady, a plain question, can record the name too.
void LocalAdNetwork::NotePlacement(std::string_view placement) const {
    if (std::find(placements_.begin(), placements_.end(), placement) == placements_.end()) {
        placements_.emplace_back(placement);
    }
}

// There is one advertisement for all placements, so the answer does not depend on the name.
bool LocalAdNetwork::IsReady(std::string_view placement) const {
    NotePlacement(placement);
    return AdAvailable();
}

// The form for subscribers. A refusal also arrives as Finished with the result Failed, so a caller
// waiting for an end always gets one; before Initialize an Error goes ahead of it.
void LocalAdNetwork::Show(std::string_view placement) {
    NotePlacement(placement);
    if (!initialized_) {
        Queue({.kind = Delivery::Kind::Error, .message = std::string(kNotInitialized)});
        Queue({.kind = Delivery::Kind::Finished, .placement = std::string(placement), .result = AdFinishResult::Failed});
        return;
    }
    if (!AdAvailable()) {
        Queue({.kind = Delivery::Kind::Finished, .placement = std::string(placement), .result = AdFinishResult::Failed});
        return;
    }
    // The false marks this showing as belonging to the subscribers, which EndShown uses to choose
    // where the outcome goes.
    showing_ = Shown{std::string(placement), false, nullptr};
    filled_ = false;
    // Cleared so that the next advertisement is announced as a new one.
    readyAnnounced_ = false;
    Queue({.kind = Delivery::Kind::Started, .placement = std::string(placement)});
}

void LocalAdNetwork::Show(std::string_view placement, AdShowListener* listener) {
    NotePlacement(placement);
    // Also true before Initialize and while another advertisement is showing. The message and
    // error tell only the first case apart, and a running advertisement is left as it is.
    if (!AdAvailable()) {
        Queue({.kind = Delivery::Kind::ShowFailed,
               .placement = std::string(placement),
               .message = initialized_ ? "no advertisement is ready" : std::string(kNotInitialized),
               .showError = initialized_ ? AdShowError::NotReady : AdShowError::NotInitialized,
               .showListener = listener});
        return;
    }
    // The true is kept apart from the pointer because DropListener may clear the pointer during
    // the showing. The outcome must then go to nobody, not to the subscribers.
    showing_ = Shown{std::string(placement), true, listener};
    filled_ = false;
    readyAnnounced_ = false;
    Queue({.kind = Delivery::Kind::ShowStarted, .placement = std::string(placement), .showListener = listener});
}

// Without a listener the call only records the placement. Even when an advertisement is available,
// the answer waits for the next Tick, so the listener is never called from inside Load.
void LocalAdNetwork::Load(std::string_view placement, AdLoadListener* listener) {
    NotePlacement(placement);
    if (listener == nullptr) return;
    if (!initialized_) {
        Queue({.kind = Delivery::Kind::LoadFailed,
               .placement = std::string(placement),
               .message = std::string(kNotInitialized),
               .loadError = AdLoadError::NotInitialized,
               .loadListener = listener});
        return;
    }
    loads_.push_back(PendingLoad{std::string(placement), listener});
}

void LocalAdNetwork::Subscribe(AdSubscriber* subscriber) {
    if (subscriber == nullptr) return;
    if (std::find(subscribers_.begin(), subscribers_.end(), subscriber) == subscribers_.end()) {
        subscribers_.push_back(subscriber);
    }
}

void LocalAdNetwork::Unsubscribe(AdSubscriber* subscriber) { std::erase(subscribers_, subscriber); }

// Forgets the listener everywhere it could still be called from: waiting loads, queued deliveries
// and the batch now being delivered. Deliveries are blanked, not erased, because DeliverAll may be
// partway through that batch by index.
void LocalAdNetwork::DropListener(AdLoadListener* listener) {
    if (listener == nullptr) return;
    std::erase_if(loads_, [&](const PendingLoad& load) { return load.listener == listener; });
    const auto forget = [&](std::vector<Delivery>& deliveries) {
        for (auto& d : deliveries) {
            if (d.loadListener == listener) d.loadListener = nullptr;
        }
    };
    forget(queue_);
    if (delivering_ != nullptr) forget(*delivering_);
}

void LocalAdNetwork::DropListener(AdShowListener* listener) {
    if (listener == nullptr) return;
    // The advertisement itself stays on screen; only its audience is gone.
    if (showing_ && showing_->listener == listener) showing_->listener = nullptr;
    const auto forget = [&](std::vector<Delivery>& deliveries) {
        for (auto& d : deliveries) {
            if (d.showListener == listener) d.showListener = nullptr;
        }
    };
    forget(queue_);
    if (delivering_ != nullptr) forget(*delivering_);
}

// The order matters: the fill is settled first, so an advertisement that becomes available is
// announced, answers the waiting loads and reaches the handlers within the same Tick, Ready ahead
// of Loaded.
void LocalAdNetwork::Tick(double dt) {
    if (initialized_ && !filled_ && !showing_) {
        fillRemaining_ -= dt;
        if (fillRemaining_ <= kTimeSlack) filled_ = true;
    }

    const bool available = AdAvailable();
    // Announces only the change to available, not every frame of it. A placement first named later
    // hears nothing until the next such change.
    if (available && !readyAnnounced_) {
        for (const auto& placement : placements_) Queue({.kind = Delivery::Kind::Ready, .placement = placement});
    }
    readyAnnounced_ = available;

    for (auto it = loads_.begin(); it != loads_.end();) {
        // One available advertisement answers every waiting load; loading does not use it up.
        if (available) {
            Queue({.kind = Delivery::Kind::Loaded, .placement = it->placement, .loadListener = it->listener});
            it = loads_.erase(it);
            continue;
        }
        // True only when the override is set and holds false; an empty override does not equal
        // false. Loads can therefore fail only while advertisements are forced off, and otherwise
        // wait for the fill however long it takes.
        if (override_ == false) {
            it->waited += dt;
            if (it->waited + kTimeSlack >= kNoFillSeconds) {
                Queue({.kind = Delivery::Kind::LoadFailed,
                       .placement = it->placement,
                       .message = "no advertisement to show",
                       .loadError = AdLoadError::NoFill,
                       .loadListener = it->listener});
                it = loads_.erase(it);
                continue;
            }
        }
        ++it;
    }

    // Only what is due now; whatever the handlers cause meanwhile waits for the next frame.
    std::vector<Delivery> batch;
    // The swap leaves queue_ empty, so handlers add to a different vector from the one being
    // walked.
    batch.swap(queue_);
    DeliverAll(batch);
}

// Subscribers have no click callback, so a click on their advertisement is dropped.
void LocalAdNetwork::ClickShown() {
    if (showing_ && showing_->toListener) {
        Queue({.kind = Delivery::Kind::ShowClicked, .placement = showing_->placement,
               .showListener = showing_->listener});
    }
}

// Closes the current advertisement with the given result and restarts the fill countdown. Returns
// false, and changes nothing, when none is showing.
bool LocalAdNetwork::EndShown(AdFinishResult result) {
    if (!showing_) return false;
    // Taken out before the reset, which destroys the stored value, as the placement and listener
    // are still needed below.
    const Shown ended = std::move(*showing_);
    showing_.reset();
    filled_ = false;
    fillRemaining_ = kFillSeconds;
    if (!ended.toListener) {
        Queue({.kind = Delivery::Kind::Finished, .placement = ended.placement, .result = result});
    } else if (result == AdFinishResult::Failed) {
        Queue({.kind = Delivery::Kind::ShowFailed,
               .placement = ended.placement,
               .message = "the advertisement stopped playing",
               .showError = AdShowError::Internal,
               .showListener = ended.listener});
    } else {
        // Failed was handled above, so whatever is not Finished counts as Skipped.
        Queue({.kind = Delivery::Kind::ShowCompleted,
               .placement = ended.placement,
               .state = result == AdFinishResult::Finished ? AdShowState::Completed : AdShowState::Skipped,
               .showListener = ended.listener});
    }
    // Ended from a result handler: the outcome follows on the next Tick instead of nesting here.
    if (delivering_ != nullptr) return true;
    // The whole queue goes out, not just the outcome, so a start queued by Show in the same frame
    // still arrives before its end. Nesting this inside another delivery would clear delivering_
    // early, and DropListener could no longer reach the outer batch.
    std::vector<Delivery> batch;
    batch.swap(queue_);
    DeliverAll(batch);
    return true;
}

// True or false forces the answer, and an empty value returns it to the fill. The fill countdown
// goes on in Tick under an override.
void LocalAdNetwork::SetReadyOverride(std::optional<bool> ready) {
    override_ = ready;
    // Forcing readiness on (or handing it back to the fill) is announced again on the next Tick.
    readyAnnounced_ = false;
}

void LocalAdNetwork::Queue(Delivery delivery) { queue_.push_back(std::move(delivery)); }

// While this runs, delivering_ gives DropListener access to the batch. A std::exception from one
// handler is reported and the remaining deliveries still go out.
void LocalAdNetwork::DeliverAll(std::vector<Delivery>& batch) {
    delivering_ = &batch;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const Delivery delivery = batch[i];  // a copy: a handler may drop listeners in the batch
        try {
            Deliver(delivery);
        } catch (const std::exception& e) {
            ReportHandlerFailure(e.what());
        }
    }
    delivering_ = nullptr;
}

void LocalAdNetwork::Deliver(const Delivery& d) {
    using Kind = Delivery::Kind;
    switch (d.kind) {
        case Kind::Ready:
        case Kind::Started:
        case Kind::Finished:
        case Kind::Error: {
            // Everyone subscribed now hears it, unless they unsubscribe before their turn.
            const std::vector<AdSubscriber*> audience = subscribers_;
            for (AdSubscriber* s : audience) {
                // The audience is a copy, so it may still hold a subscriber that an earlier
                // handler removed. Checking the live list keeps a removed, perhaps destroyed,
                // object from being called.
                if (std::find(subscribers_.begin(), subscribers_.end(), s) == subscribers_.end()) continue;
                // Caught per subscriber, so one failing handler does not cost the others their
                // call.
                try {
                    if (d.kind == Kind::Ready) s->OnAdReady(d.placement);
                    else if (d.kind == Kind::Started) s->OnAdStarted(d.placement);
                    else if (d.kind == Kind::Finished) s->OnAdFinished(d.placement, d.result);
                    else s->OnAdError(d.message);
                } catch (const std::exception& e) {
                    ReportHandlerFailure(e.what());
                }
            }
            return;
        }
        case Kind::Loaded:
            // Null when the listener was dropped after queueing, or, for the show callbacks, when
            // none was given.
            if (d.loadListener != nullptr) d.loadListener->OnAdLoaded(d.placement);
            return;
        case Kind::LoadFailed:
            if (d.loadListener != nullptr) d.loadListener->OnAdLoadFailed(d.placement, d.loadError, d.message);
            return;
        case Kind::ShowStarted:
            if (d.showListener != nullptr) d.showListener->OnAdShowStarted(d.placement);
            return;
        case Kind::ShowClicked:
            if (d.showListener != nullptr) d.showListener->OnAdShowClicked(d.placement);
            return;
        case Kind::ShowCompleted:
            if (d.showListener != nullptr) d.showListener->OnAdShowCompleted(d.placement, d.state);
            return;
        case Kind::ShowFailed:
            if (d.showListener != nullptr) d.showListener->OnAdShowFailed(d.placement, d.showError, d.message);
            return;
    }
}

void LocalAdNetwork::ReportHandlerFailure(std::string_view what) const {
    const std::string line = "ads: a result handler failed: " + std::string(what);
    if (debugLog_ != nullptr) {
        debugLog_->Write(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace sky
