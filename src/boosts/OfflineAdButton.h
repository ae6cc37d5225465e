#pragma once
// The offline panel's advertisement button, ready-then-show (the one the panel carries): each time
// the panel shows it, the button is clickable and bright exactly when an advertisement is ready, and
// then listens to the network's results until it is hidden. A finished advertisement pays the
// offline earnings twice.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Ads.h"

class OfflineAdButton : public sky::Component, public sky::AdSubscriber {
public:
    // The button's alpha while no advertisement is ready.
    static constexpr float kDimmedAlpha = 100.0f / 255.0f;

    std::string placementId;
    sky::Ref<sky::Button> adButton;  // its own button
    // The press feedback on the same object (the shops' PressFeedback), set in the scene.
    sky::Ref<sky::Component> pressFeedback;

    void ShowRewardedVideo();

    void OnAdReady(std::string_view placement) override;
    void OnAdFinished(std::string_view placement, sky::AdFinishResult result) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    sky::AdNetwork& Network() const;

    sky::Subscription adResults_;  // while shown with an advertisement ready
};
