#pragma once
// The lucky wheel's button on the main screen. At start it creates the wheel's panel under the
// panel root; a tap opens it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class WheelPanel;

class WheelButton : public sky::Component {
public:
    static constexpr const char* kPanelTemplate = "Prefabs/HMIAll/BigDialBG";

    sky::Ref<WheelPanel> wheelPanel;  // created at start when the scene set none

    void OnWheelButtonClicked();

protected:
    void Start() override;
};
