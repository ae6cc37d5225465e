#include "boosts/SpeedAds.h"

#include <stdexcept>

#include "boosts/SpeedxxManage.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void SpeedAds::Start() {
    if (!myButton) myButton = object().GetComponent<sky::Button>();
    if (myButton) myButton->onClick.AddListener(*this, [this] { ShowRewardedVideo(); });
}

sky::AdNetwork& SpeedAds::Network() const { return scene().Require<sky::AdNetwork>("advertisement network"); }

void SpeedAds::InitADs() {
    if (!myButton) myButton = object().GetComponent<sky::Button>();
    sky::AdNetwork& ads = Network();
    const bool ready = ads.IsReady(mySurfacingId);
    if (myButton) myButton->interactable = ready;
    adsinitbool = ready;
    object().SetActive(ready);
    if (ready) Listen();
}

void SpeedAds::Listen() {
    if (!adResults_.connected()) adResults_ = Network().Listen(*this);
}

// Listening follows visibility: shown again by the panel while it stays open, the button listens
// again; hidden (by the panel's refresh or with the panel) it stops.
void SpeedAds::OnEnable() {
    if (adsinitbool) Listen();
}

void SpeedAds::OnDisable() {
    scene().Log("RemoveListener");
    adResults_.Disconnect();
}

void SpeedAds::ShowRewardedVideo() { Network().Show(mySurfacingId); }

void SpeedAds::OnAdReady(std::string_view placement) {
    if (placement == mySurfacingId && myButton) myButton->interactable = true;
}

// Any finished advertisement pays while the button listens: the network tells every subscriber.
void SpeedAds::OnAdFinished(std::string_view, sky::AdFinishResult result) {
    if (result != sky::AdFinishResult::Finished) return;
    scene().Log("speed广告奖励");
    if (rewarded.size() == 0) throw std::logic_error("the speed advertisement has no speed panel to pay");
    rewarded.Invoke();
}
