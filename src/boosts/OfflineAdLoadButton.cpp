/*
 * Runs the offline panel's advertisement as a cycle: showing the panel starts a load, a loaded
 * advertisement enables the button, a click shows it, and a completed show pays and may start the
 * next load. The steps are joined by network callbacks, which arrive only while listening_ is
 * connected.
 */
#include "boosts/OfflineAdLoadButton.h"

#include <stdexcept>

#include "core/AdIdentifiers.h"
#include "core/OfflineEarningsPanel.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void OfflineAdLoadButton::Awake() {
    placementId = std::string(AdIdentifiers::placementId);
    adButton = object().GetComponent<sky::Button>();
}

void OfflineAdLoadButton::Start() {
    // Not clickable until OnAdLoaded reports an advertisement to show.
    if (adButton) adButton->interactable = false;
}

sky::AdNetwork& OfflineAdLoadButton::Network() const {
    return scene().Require<sky::AdNetwork>("advertisement network");
}

void OfflineAdLoadButton::OnEnable() { LoadAd(); }

void OfflineAdLoadButton::LoadAd() {
    scene().Log("Loading Ad: " + placementId);
    // Listening comes before the request, so that even an immediate answer finds a listener.
    Listen();
    Network().Load(placementId, this);
}

// A hidden panel has nothing left to pay out: what arrives for it now is dropped, and showing it
// again loads afresh.
void OfflineAdLoadButton::OnDisable() { listening_.Disconnect(); }

void OfflineAdLoadButton::Listen() {
    // One object serves as both load and show listener. A live connection is reused, so LoadAd and
    // ShowAd can both call this freely.
    if (!listening_.connected()) listening_ = Network().Listening(this, this);
}

void OfflineAdLoadButton::OnAdLoaded(std::string_view placement) {
    scene().Log("Ad Loaded: " + std::string(placement));
    if (placement != placementId || !adButton) return;
    // OnAdLoaded runs after each load, but the click is bound once; a second binding would make
    // one click call ShowAd twice.
    if (!clickBound) {
        clickBound = true;
        adButton->onClick.AddListener(*this, [this] { ShowAd(); });
    }
    adButton->interactable = true;
}

void OfflineAdLoadButton::ShowAd() {
    // Turned off before the show, so the same advertisement cannot be requested twice; the next
    // successful load turns it on again.
    if (adButton) adButton->interactable = false;
    Listen();
    Network().Show(placementId, this);
}

void OfflineAdLoadButton::OnAdShowCompleted(std::string_view placement, sky::AdShowState state) {
    scene().Log("1111111111");
    // Another placement, or a show that was not completed, neither pays nor starts a new load.
    if (placement != placementId || state != sky::AdShowState::Completed) return;
    scene().Service<OfflineEarningsPanel>()->PayTwice();
    // The panel has just hidden itself; the next load waits for its next showing.
    if (object().ActiveInHierarchy()) LoadAd();
}

// Only logs: no retry is made here, and the button is left as it was.
void OfflineAdLoadButton::OnAdLoadFailed(std::string_view placement, sky::AdLoadError kind, std::string_view message) {
    scene().Log("Error loading Ad Unit " + std::string(placement) + ": " + std::string(sky::ErrorKindName(kind)) + " - " +
                std::string(message));
}

void OfflineAdLoadButton::OnAdShowFailed(std::string_view placement, sky::AdShowError kind, std::string_view message) {
    scene().Log("Error showing Ad Unit " + std::string(placement) + ": " + std::string(sky::ErrorKindName(kind)) + " - " +
                std::string(message));
}

void OfflineAdLoadButton::OnAdShowStarted(std::string_view) { scene().Log("222"); }
void OfflineAdLoadButton::OnAdShowClicked(std::string_view) { scene().Log("333"); }
