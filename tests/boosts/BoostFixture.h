#pragma once
// The booted game with handles on the speed boost: the speed button and its panel, the panel's
// buttons and labels, the overlay; the lucky wheel's panel and cells. On the level game: gift boxes,
// the advertisement network made ready as the start page does.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "boosts/WheelPrizeCell.h"
#include "boosts/WheelPanel.h"
#include "boosts/WheelButton.h"
#include "boosts/SpeedAdButton.h"
#include "boosts/SpeedPanel.h"
#include "boosts/SpeedBoost.h"
#include "boosts/BoostTimeOverlay.h"
#include "boosts/SpeedBuyPress.h"
#include "core/AudioPlayer.h"
#include "platform/services/Events.h"
#include "progression/LevelFixture.h"
#include "progression/PlayerLevel.h"

namespace testboosts {

class BoostGame : public testlevels::LevelGame {
public:
    explicit BoostGame(std::uint64_t seed = 1) { Seeded(seed); }

    SpeedBoost& Speed() { return *scene().Service<SpeedBoost>(); }
    SpeedPanel& Panel() { return *Speed().speedPanel; }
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
    void Launch(int slot) { DragTo(slot, Find("Canvas/BG/Trackorigin")); }
    Airplane& Plane(int slot) { return *Grid(slot).Move(); }
    // Sets the boost time left as a grant would (the countdown picks it up on the next frame).
    void SetTimeLeft(std::int64_t seconds) {
        Speed().slidertime = seconds;
        Speed().SaveBoostTime();
    }

    // The player taps the advertisement button and the advertisement ends with `result`.
    void WatchAd(sky::AdFinishResult result) {
        Tap(AdsButton());
        services().ads->EndShown(result);
        Frames(1);
    }

    // The lucky wheel.
    WheelPanel& Wheel() { return *scene().Service<WheelButton>()->wheelPanel; }
    sky::Object& WheelPart(std::string_view name) {
        return Find("Canvas/HMIALL/BigDialBG(Clone)/BigDialPanel/" + std::string(name));
    }
    WheelPrizeCell& Cell(int n) {
        return *WheelPart("BigDialZhuanpan/BigDiaGird" + std::to_string(n)).GetComponent<WheelPrizeCell>();
    }
    // The first cell of the wheel paying `type`.
    WheelPrizeCell& CellOf(WheelPrizeKind type) {
        for (int n = 1; n <= 8; ++n)
            if (Cell(n).prizeKind == type) return Cell(n);
        throw std::logic_error("the wheel has no such cell");
    }
    void OpenWheel() {
        Tap(Find("Canvas/BG/BigDialButton"));
        Frames(1);
    }
    // Runs frames until the wheel stops (at most `limit` seconds); the seconds it took.
    double SpinToRest(double limit = 30) {
        double spun = 0;
        while (Wheel().turning && spun < limit) {
            Frames(1);
            spun += kFrame;
        }
        return spun;
    }
    std::optional<std::string> Popup() { return host().popupText ? host().popupText() : std::nullopt; }

    // The clip on the interface-sound channel.
    std::string InterfaceSound() { return scene().Service<AudioPlayer>()->effectChannel3->source().Clip(); }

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
