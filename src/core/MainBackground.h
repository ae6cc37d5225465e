#pragma once
// The main screen's background ("BG"): the track, the hangar, the bars and buttons of the main screen
// sit on it. When it wakes it fits itself to the screen's safe area, before anything under it wakes
// (the track path reads its markers' world positions then). The scene provides it: parts and tests
// find it with scene().Require<MainBackground>(...).
#include "core/SafeArea.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"

class MainBackground : public sky::Component {
public:
    // The desktop window has no notch: its safe area is the whole canvas.
    SafeArea safeArea = SafeArea::WholeScreen(sky::kCanvasHeight);

protected:
    void Awake() override { safeArea.FitBackground(object()); }
    void OnDestroy() override { scene().Withdraw(*this); }
};
