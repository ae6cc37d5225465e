#pragma once
// The speed panel's advertisement button: each time the panel is shown it is there (and clickable)
// exactly when an advertisement is ready, and while it is visible it listens to the network's
// results. An advertisement watched to the end pays the panel's 150 s of boost; a skipped or failed
// one pays nothing.
#include <string>

#include "core/AdIdentifiers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Ads.h"

class SpeedAdButton : public sky::Component, public sky::AdSubscriber {
public:
    std::string placementId{AdIdentifiers::placementId};  // copied at creation
    sky::Ref<sky::Button> adButton;  // its own button, looked up when first needed
    bool adsStarted = false;        // an advertisement was ready when the panel was last shown

    // Called by the panel each time it is shown.
    void StartAds();
    void ShowRewardedVideo();

    void OnAdReady(std::string_view placement) override;
    void OnAdFinished(std::string_view placement, sky::AdFinishResult result) override;

    // A watched advertisement: the speed panel, which listens, pays for it.
    sky::Signal<> rewarded;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    sky::AdNetwork& Network() const;
    void Listen();

    sky::Subscription adResults_;  // exactly while visible with an advertisement ready at showing
};
