#pragma once
// The wobble of the wheel's icon on the main screen: it rocks between 15 degrees either way and
// jiggles a pixel or two about where it stands, both for ever.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class WheelIconWobble : public sky::Component {
public:
    static constexpr float kRock = 15;
    static constexpr double kHalfSwing = 0.3;

    sky::Vec2 restPosition{0, 0};  // the icon's anchored position at start

protected:
    void Start() override;
};
