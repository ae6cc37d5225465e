/*
 * Offers an advertisement that is already available instead of loading one itself. Each showing
 * checks readiness once, and that answer decides whether the button reacts, how bright it is and
 * whether results are heard; a finished advertisement then triggers the award in OffLineTime.
 */
#include "boosts/RewardsAds2.h"

#include <stdexcept>

#include "core/AdsIDManage.h"
#include "core/OffLineTime.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void RewardsAds2::Awake() {
    mySurfacingId = std::string(AdsIDManage::mySurfacingId);
    myButton = object().GetComponent<sky::Button>();
}

void RewardsAds2::Start() {
    // Bound once in Start and not in OnEnable, which runs at each showing and would add a listener
    // every time.
    if (myButton) myButton->onClick.AddListener(*this, [this] { ShowRewardedVideo(); });
}

sky::AdNetwork& RewardsAds2::Network() const {
    return scene().Require<sky::AdNetwork>("advertisement network");
}

void RewardsAds2::OnEnable() {
    sky::AdNetwork& ads = Network();
    const bool ready = ads.IsReady(mySurfacingId);
    // The press feedback follows `ready` as the click does: a dimmed button does not go down.
    if (pressEffect) pressEffect->SetEnabled(ready);
    if (myButton) myButton->interactable = ready;
    scene().Log(std::string("interactable: ") + (ready ? "True" : "False"));
    if (auto* image = object().GetComponent<sky::Image>())
        image->color = ready ? sky::Color::White() : sky::Color{1, 1, 1, kDimmedAlpha};
    // The connected check keeps a single subscription, so one finished advertisement is not
    // awarded twice.
    if (ready && !adResults_.connected()) adResults_ = ads.Listen(*this);
}

void RewardsAds2::OnDisable() {
    scene().Log("RemoveListener");
    // Ends the awards for this showing; the next OnEnable decides anew whether to subscribe.
    adResults_.Disconnect();
}

void RewardsAds2::ShowRewardedVideo() { Network().Show(mySurfacingId); }

void RewardsAds2::OnAdReady(std::string_view placement) {
    // Unlike OnAdFinished, this reacts to its own placement only.
    if (placement == mySurfacingId && myButton) myButton->interactable = true;
}

// Any finished advertisement pays while the button listens: the network tells every subscriber.
void RewardsAds2::OnAdFinished(std::string_view, sky::AdFinishResult result) {
    if (result != sky::AdFinishResult::Finished) return;
    scene().Service<OffLineTime>()->AdsAward();
}
