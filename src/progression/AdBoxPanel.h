#pragma once
// The advertisement box panel ("Prefabs/HMIAll/BoxAds"): an opened advertisement gift box offers a
// better airplane for watching an advertisement. Closing without watching still gives a box (an
// airplane five levels below the best, at least level 1); a watched advertisement gives one four
// levels below and completes the day's advertisement task; a failed or skipped one gives nothing.
//
// The panel listens to the advertisement network from the moment an advertisement box is dropped
// (StartAds finds an advertisement ready) until the panel hides.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Ads.h"

class AdBoxPanel : public sky::Component, public sky::AdSubscriber {
public:
    std::string placementId;
    sky::Ref<sky::Button> adButton;  // watch
    bool adsStarted = false;        // an advertisement was ready at the last check
    sky::Ref<sky::Button> closeButton;   // close without watching

    // Box levels for the best airplane level so far: on closing, and for a watched advertisement.
    static std::int32_t ClosedRewardLevel(std::int32_t maxAirplaneLevel);
    static std::int32_t RewardLevel(std::int32_t maxAirplaneLevel);

    // Checks for a ready advertisement: the watch button is clickable exactly then, and the panel
    // starts listening to the network.
    void StartAds();
    void ShowRewardedVideo();
    void Close();
    void GiveBox();

    void OnAdFinished(std::string_view placement, sky::AdFinishResult result) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    sky::AdNetwork& Network() const;
    void DropBox(std::int32_t type);

    sky::Subscription adResults_;  // while the offer listens to the network's results
};
