#pragma once
// The whole game for the tutorial: the shop game (hangar, boxes, quick buy) that meets the tutorial as
// a new player does, with handles on the overlay and what it has lifted above its dim.
#include <cmath>
#include <string>
#include <vector>

#include "core/TutorialDim.h"
#include "platform/scene/Widgets.h"
#include "shops/ShopFixture.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/GuidanceOverlay.h"

namespace testtutorial {

// The start page is gone by then and the step it let in is shown.
inline constexpr double kPastStartPage = 1.2;

class TutorialGame : public testshops::ShopGame {
public:
    TutorialGame() { PlayTutorial(); }

    GuidanceOverlay& Overlay() { return *Find("Canvas").GetComponent<GuidanceOverlay>(); }
    sky::Object& Root() { return scene().Require<TutorialDim>("the tutorial's dim").object(); }
    bool StepShown() { return Root().activeSelf(); }
    std::string TutorialRecord() { return store().GetString("GuidanceType", "<absent>"); }

    // The object's own sort order while it overrides the screen's, or -1 when it is drawn in the
    // screen's order.
    static int Lifted(const sky::Object& o) {
        const auto* canvas = o.GetComponent<sky::Canvas>();
        return canvas != nullptr && canvas->overrideSorting ? canvas->sortingOrder : -1;
    }
    sky::Object& AirplaneIn(int slot) { return *Grid(slot).heldAirplane; }
    sky::Object& Runway() { return Find("Canvas/BG/Trackorigin"); }

    // Frames until a step comes up (the start page goes at a frame of its own); false after `limit`.
    bool UntilStepShown(double limit = 2) {
        for (long i = 0; i < std::lround(limit / kFrame); ++i) {
            if (StepShown()) return true;
            Frames(1);
        }
        return StepShown();
    }

    // The object the finger would touch at the centre of `target`.
    sky::Object* Under(const sky::Object& target) { return host().input().Raycast(target.WorldPosition()); }

    // The entries of the action log named "Guidance", as their one key, in order.
    std::vector<std::string> GuidanceLog() {
        std::vector<std::string> out;
        for (const auto& e : services().events->Since(0))
            if (e.to == sky::EventSink::Analytics && e.name == "android5_Guidance" && e.params)
                for (const auto& [k, v] : *e.params) out.push_back(k + "=" + v);
        return out;
    }
};

}  // namespace testtutorial
