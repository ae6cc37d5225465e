#pragma once
// The booted game with handles on the speed boost: the speed button and its panel, the panel's
// buttons and labels, the overlay, and the advertisement network made ready as the start page does.
#include <algorithm>
#include <string>
#include <string_view>

#include "boosts/SpeedAds.h"
#include "boosts/SpeedxxBG.h"
#include "boosts/SpeedxxManage.h"
#include "boosts/Speedxxblackbg.h"
#include "boosts/SppedxxButtonclick.h"
#include "track/TrackFixture.h"
#include "platform/services/Events.h"
#include "progression/LevelManage.h"

namespace testboosts {

class BoostGame : public testtrack::TrackGame {
public:
    using TrackGame::TrackGame;

    SpeedxxManage& Speed() { return *gm().speedxxManage; }
    SpeedxxBG& Panel() { return *Speed().speedxxBG; }
    sky::Object& PanelPart(std::string_view name) {
        return Find("Canvas/HMIALL/SpeedxxBG(Clone)/SpeedxxPanel/" + std::string(name));
    }
    sky::Object& Overlay() { return Find("Canvas/HMIALL/Speedxxblackbg(Clone)"); }
    sky::Button& BuyButton() { return *PanelPart("SpeedxxBuy").GetComponent<sky::Button>(); }
    sky::Object& AdsButton() { return PanelPart("SpeedAds"); }
    std::string TimeLabel() { return PanelPart("SpeedxxTime").GetComponent<sky::Text>()->text; }

    void OpenPanel() {
        Tap(Find("Canvas/BG/SpeedxxButton"));
        Frames(1);
    }
    void ClosePanel() { Tap(PanelPart("SpeedxxClose")); }
    // Sets the boost time left as a grant would (the countdown picks it up on the next frame).
    void SetTimeLeft(std::int64_t seconds) {
        Speed().slidertime = seconds;
        Speed().Getslidertime();
    }

    // The start page initialised the network at launch; an advertisement fills a second later.
    void AdsReady() {
        if (!services().ads->IsInitialized()) services().ads->Initialize("1234567", false);
        Wait(1.1);
    }
    // The player taps the advertisement button and the advertisement ends with `result`.
    void WatchAd(sky::AdFinishResult result) {
        Tap(AdsButton());
        services().ads->EndShown(result);
        Frames(1);
    }

    // The clip on the interface-sound channel.
    std::string InterfaceSound() { return gm().audioManage->singlesource->source().Clip(); }

    bool Logged(std::string_view line) {
        const auto lines = services().debugLog->Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The parameter sets of the analytics events named `name`, in order, as "key=value".
    std::vector<std::string> Actions(std::string_view name) {
        std::vector<std::string> out;
        for (const auto& e : services().events->Records())
            if (e.to == sky::EventSink::Analytics && e.name == name && e.params)
                for (const auto& [k, v] : *e.params) out.push_back(k + "=" + v);
        return out;
    }
};

}  // namespace testboosts
