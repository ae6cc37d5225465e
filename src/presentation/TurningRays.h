#pragma once
// Rays behind a celebration that turn slowly while they are shown.
#include "platform/scene/Component.h"

class TurningRays : public sky::Component {
public:
    static constexpr float kDegreesPerSecond = 12;

protected:
    void Update() override;
};
