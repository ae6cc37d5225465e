#pragma once
// The part of the screen that no notch or rounded corner covers, in pixels, bottom-up. On the
// desktop window it is the whole screen.
#include "platform/scene/Object.h"

struct SafeArea {
    float screenHeight = 0;
    float yMin = 0;  // bottom edge of the safe rectangle
    float yMax = 0;  // top edge

    static SafeArea WholeScreen(float screenHeight) { return {screenHeight, 0, screenHeight}; }

    // Pulls the background's top edge below a notch (a third of the covered height) and lifts its
    // bottom edge above a home bar (a quarter of it), keeping the horizontal offsets at 0.
    void FitBackground(sky::Object& bg) const {
        bg.SetOffsetMax({0, (screenHeight - yMax) / -3.0f});
        bg.SetOffsetMin({0, yMin * 0.25f});
    }
};
