#pragma once
// A frames-per-second readout for development: counts frames and, every `updateInterval` seconds of
// real time, works out the rate. It draws the rate as plain text in a box of its own, 100 x 30 at
// (0, 50) from the screen's top-left corner, over everything else on the screen; the box lives and
// hides with the readout's object.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class FpsReadout : public sky::Component {
public:
    // The box, in screen units from the top-left corner, y down.
    static constexpr float kBoxX = 0, kBoxY = 50, kBoxWidth = 100, kBoxHeight = 30;
    // Above the panels and the message popup, below the start page.
    static constexpr int kSortingOrder = 60;

    float updateInterval = 0.5f;
    float lastInterval = 0;
    std::int32_t frames = 0;
    float fps = 0;

    // The text the box shows: the rate to two decimals.
    const sky::Text* box() const { return box_.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    sky::Ref<sky::Text> box_;
};
