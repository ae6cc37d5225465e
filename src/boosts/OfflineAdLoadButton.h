#pragma once
// The offline panel's advertisement button, load-then-show: while shown it asks the network for an
// advertisement and becomes clickable once one has loaded; a completed advertisement pays the
// offline earnings twice and loads the next one. It hears its results through the listeners it
// hands to the network, not as a subscriber.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Ads.h"

class OfflineAdLoadButton : public sky::Component, public sky::AdLoadListener, public sky::AdShowListener {
public:
    std::string placementId;
    sky::Ref<sky::Button> adButton;  // its own button

    void ShowAd();

    void OnAdLoaded(std::string_view placement) override;
    void OnAdLoadFailed(std::string_view placement, sky::AdLoadError kind, std::string_view message) override;
    void OnAdShowStarted(std::string_view placement) override;
    void OnAdShowClicked(std::string_view placement) override;
    void OnAdShowCompleted(std::string_view placement, sky::AdShowState state) override;
    void OnAdShowFailed(std::string_view placement, sky::AdShowError kind, std::string_view message) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    sky::AdNetwork& Network() const;
    void LoadAd();
    void Listen();

    bool clickBound = false;
    sky::Subscription listening_;  // while its loads and shows may still report back
};
