#pragma once
// The dark overlay ("Prefabs/HMIAll/Speedxxblackbg") shown when the speed panel closes after boost
// time was added: it reads the minutes and seconds left for 15 s, or until a touch on it is let go.
// While shown it counts as an open panel.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class SpeedxxManage;

class Speedxxblackbg : public sky::Component, public sky::PointerUpHandler {
public:
    static constexpr float kShownSeconds = 15;

    float timesurvive = 0;  // seconds shown in this showing
    sky::Ref<sky::Text> texttime;
    sky::Ref<SpeedxxManage> speedxxManage;

    void OnPointerUp(const sky::PointerEvent& e) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
