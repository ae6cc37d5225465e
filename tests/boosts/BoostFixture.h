#pragma once
// The booted game with handles on the speed boost: the speed button and its panel, the panel's
// buttons and labels, the overlay; the lucky wheel's panel and cells. On the level game: gift boxes,
// the advertisement network made ready as the start page does.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "boosts/BigDiaGird.h"
#include "boosts/BigDialBG.h"
#include "boosts/BigDialManage.h"
#include "boosts/SpeedAds.h"
#include "boosts/SpeedxxBG.h"
#include "boosts/SpeedxxManage.h"
#include "boosts/Speedxxblackbg.h"
#include "boosts/SppedxxButtonclick.h"
#include "platform/services/Events.h"
#include "progression/LevelFixture.h"
#include "progression/LevelManage.h"

namespace testboosts {

class BoostGame : public testlevels::LevelGame {
public:
    explicit BoostGame(std::uint64_t seed = 1) { Seeded(seed); }

    SpeedxxManage& Speed() { return *scene().Service<SpeedxxManage>(); }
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
    void Launch(int slot) { DragTo(slot, Find("Canvas/BG/Trackorigin")); }
    AirplaneMove& Plane(int slot) { return *Grid(slot).Move(); }
    // Sets the boost time left as a grant would (the countdown picks it up on the next frame).
    void SetTimeLeft(std::int64_t seconds) {
        Speed().slidertime = seconds;
        Speed().Getslidertime();
    }

    // The player taps the advertisement button and the advertisement ends with `result`.
    void WatchAd(sky::AdFinishResult result) {
        Tap(AdsButton());
        services().ads->EndShown(result);
        Frames(1);
    }

    // The lucky wheel.
    BigDialBG& Wheel() { return *scene().Service<BigDialManage>()->bigDialBG; }
    sky::Object& WheelPart(std::string_view name) {
        return Find("Canvas/HMIALL/BigDialBG(Clone)/BigDialPanel/" + std::string(name));
    }
    BigDiaGird& Cell(int n) {
        return *WheelPart("BigDialZhuanpan/BigDiaGird" + std::to_string(n)).GetComponent<BigDiaGird>();
    }
    // The first cell of the wheel paying `type`.
    BigDiaGird& CellOf(ZhuanpanType type) {
        for (int n = 1; n <= 8; ++n)
            if (Cell(n).zhuanpanType == type) return Cell(n);
        throw std::logic_error("the wheel has no such cell");
    }
    void OpenWheel() {
        Tap(Find("Canvas/BG/BigDialButton"));
        Frames(1);
    }
    // Runs frames until the wheel stops (at most `limit` seconds); the seconds it took.
    double SpinToRest(double limit = 30) {
        double spun = 0;
        while (Wheel().iszhuandong && spun < limit) {
            Frames(1);
            spun += kFrame;
        }
        return spun;
    }
    std::optional<std::string> Popup() { return host().popupText ? host().popupText() : std::nullopt; }

    // The clip on the interface-sound channel.
    std::string InterfaceSound() { return scene().Service<AudioManage>()->singlesource->source().Clip(); }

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
