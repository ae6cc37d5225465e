/*
 * Offers a rewarded advertisement on the offline panel and doubles the payout when it finishes.
 * OnEnable asks the network whether one is ready and sets the button's look, clickability and
 * subscription from that single answer; a click shows the advertisement, and the result comes back
 * through OnAdFinished.
 */
#include "boosts/OfflineAdButton.h"

#include <stdexcept>

#include "core/AdIdentifiers.h"
#include "core/OfflineEarningsPanel.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void OfflineAdButton::Awake() {
    // Needed before OnEnable, which asks the network about this placement.
    placementId = std::string(AdIdentifiers::placementId);
    adButton = object().GetComponent<sky::Button>();
}

void OfflineAdButton::Start() {
    if (adButton) adButton->onClick.AddListener(*this, [this] { ShowRewardedVideo(); });
}

sky::AdNetwork& OfflineAdButton::Network() const {
    return scene().Require<sky::AdNetwork>("advertisement network");
}

void OfflineAdButton::OnEnable() {
    sky::AdNetwork& ads = Network();
    const bool ready = ads.IsReady(placementId);
    // The press feedback follows `ready` as the click does: a dimmed button does not go down.
    if (pressFeedback) pressFeedback->SetEnabled(ready);
    if (adButton) adButton->interactable = ready;
    scene().Log(std::string("interactable: ") + (ready ? "True" : "False"));
    if (auto* image = object().GetComponent<sky::Image>())
        image->color = ready ? sky::Color::White() : sky::Color{1, 1, 1, kDimmedAlpha};
    // Subscribes only if an advertisement was ready at this showing, and keeps a connected
    // subscription instead of making a second.
    if (ready && !adResults_.connected()) adResults_ = ads.Listen(*this);
}

void OfflineAdButton::OnDisable() {
    scene().Log("RemoveListener");
    // After this no result reaches OnAdFinished, so a hidden button pays nothing.
    adResults_.Disconnect();
}

void OfflineAdButton::ShowRewardedVideo() { Network().Show(placementId); }

void OfflineAdButton::OnAdReady(std::string_view placement) {
    if (placement == placementId && adButton) adButton->interactable = true;
}

// Any finished advertisement pays while the button listens: the network tells every subscriber.
void OfflineAdButton::OnAdFinished(std::string_view, sky::AdFinishResult result) {
    // An advertisement that ended in any other way earns nothing.
    if (result != sky::AdFinishResult::Finished) return;
    scene().Service<OfflineEarningsPanel>()->PayTwice();
}
