#include "boosts/SpeedAdButton.h"

#include <stdexcept>

#include "boosts/SpeedBoost.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void SpeedAdButton::Start() {
    if (!adButton) adButton = object().GetComponent<sky::Button>();
    if (adButton) adButton->onClick.AddListener(*this, [this] { ShowRewardedVideo(); });
}

sky::AdNetwork& SpeedAdButton::Network() const { return scene().Require<sky::AdNetwork>("advertisement network"); }

void SpeedAdButton::StartAds() {
    if (!adButton) adButton = object().GetComponent<sky::Button>();
    sky::AdNetwork& ads = Network();
    const bool ready = ads.IsReady(placementId);
    if (adButton) adButton->interactable = ready;
    adsStarted = ready;
    object().SetActive(ready);
    if (ready) Listen();
}

void SpeedAdButton::Listen() {
    if (!adResults_.connected()) adResults_ = Network().Listen(*this);
}

// Listening follows visibility: shown again by the panel while it stays open, the button listens
// again; hidden (by the panel's refresh or with the panel) it stops.
void SpeedAdButton::OnEnable() {
    if (adsStarted) Listen();
}

void SpeedAdButton::OnDisable() {
    scene().Log("RemoveListener");
    adResults_.Disconnect();
}

void SpeedAdButton::ShowRewardedVideo() { Network().Show(placementId); }

void SpeedAdButton::OnAdReady(std::string_view placement) {
    if (placement == placementId && adButton) adButton->interactable = true;
}

// Any finished advertisement pays while the button listens: the network tells every subscriber.
void SpeedAdButton::OnAdFinished(std::string_view, sky::AdFinishResult result) {
    if (result != sky::AdFinishResult::Finished) return;
    scene().Log("speed广告奖励");
    if (rewarded.size() == 0) throw std::logic_error("the speed advertisement has no speed panel to pay");
    rewarded.Invoke();
}
