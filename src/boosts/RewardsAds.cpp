/*
 * Loads an advertisement when the object is shown, lets the player start it once it has arrived,
 * and has OffLineTime grant the award when it completes. Control passes from OnEnable through
 * LoadAd to OnAdLoaded, then by a click to ShowAd and on to OnAdShowCompleted, which can begin the
 * round again.
 */
#include "boosts/RewardsAds.h"

#include <stdexcept>

#include "core/AdsIDManage.h"
#include "core/OffLineTime.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void RewardsAds::Awake() {
    // Both the requests and the checks in the callbacks use this id, so it has to be set before
    // the first load.
    mySurfacingId = std::string(AdsIDManage::mySurfacingId);
    myButton = object().GetComponent<sky::Button>();
}

void RewardsAds::Start() {
    if (myButton) myButton->interactable = false;
}

sky::AdNetwork& RewardsAds::Network() const {
    return scene().Require<sky::AdNetwork>("advertisement network");
}

void RewardsAds::OnEnable() { LoadAd(); }

void RewardsAds::LoadAd() {
    scene().Log("Loading Ad: " + mySurfacingId);
    // Connected ahead of the request, since a result without a listener would be lost.
    Listen();
    Network().Load(mySurfacingId, this);
}

// A hidden panel has nothing left to pay out: what arrives for it now is dropped, and showing it
// again loads afresh.
void RewardsAds::OnDisable() { listening_.Disconnect(); }

void RewardsAds::Listen() {
    if (!listening_.connected()) listening_ = Network().Listening(this, this);
}

void RewardsAds::OnAdLoaded(std::string_view placement) {
    scene().Log("Ad Loaded: " + std::string(placement));
    // Results for other placements are logged but must not enable this button.
    if (placement != mySurfacingId || !myButton) return;
    // Guards the binding across repeated loads: without it, the third load would leave three
    // listeners and one click would show three times.
    if (!clickBound) {
        clickBound = true;
        myButton->onClick.AddListener(*this, [this] { ShowAd(); });
    }
    myButton->interactable = true;
}

void RewardsAds::ShowAd() {
    // One loaded advertisement allows one show, so the button stays off until OnAdLoaded enables
    // it again.
    if (myButton) myButton->interactable = false;
    Listen();
    Network().Show(mySurfacingId, this);
}

void RewardsAds::OnAdShowCompleted(std::string_view placement, sky::AdShowState state) {
    scene().Log("1111111111");
    // The award depends on both the placement and the Completed state; a show ended early gives
    // nothing.
    if (placement != mySurfacingId || state != sky::AdShowState::Completed) return;
    scene().Service<OffLineTime>()->AdsAward();
    // The panel has just hidden itself; the next load waits for its next showing.
    if (object().ActiveInHierarchy()) LoadAd();
}

void RewardsAds::OnAdLoadFailed(std::string_view placement, sky::AdLoadError kind, std::string_view message) {
    scene().Log("Error loading Ad Unit " + std::string(placement) + ": " + std::string(sky::ErrorKindName(kind)) + " - " +
                std::string(message));
}

// Only logs. ShowAd has already turned the button off, and it stays off until another load
// succeeds.
void RewardsAds::OnAdShowFailed(std::string_view placement, sky::AdShowError kind, std::string_view message) {
    scene().Log("Error showing Ad Unit " + std::string(placement) + ": " + std::string(sky::ErrorKindName(kind)) + " - " +
                std::string(message));
}

void RewardsAds::OnAdShowStarted(std::string_view) { scene().Log("222"); }
void RewardsAds::OnAdShowClicked(std::string_view) { scene().Log("333"); }
