#pragma once
// The dark overlay ("Prefabs/HMIAll/Speedxxblackbg") shown when the speed panel closes after boost
// time was added: it reads the minutes and seconds left for 15 s, or until a touch on it is let go.
// While shown it counts as an open panel.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class SpeedBoost;

class BoostTimeOverlay : public sky::Component, public sky::PointerUpHandler {
public:
    static constexpr float kShownSeconds = 15;

    float shownSeconds = 0;  // seconds shown in this showing
    sky::Ref<sky::Text> timeText;
    sky::Ref<SpeedBoost> speedBoost;

    void OnPointerUp(const sky::PointerEvent& e) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
