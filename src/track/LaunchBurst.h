#pragma once
// On the runway's launch particle template: the effect removes itself after `lifeSeconds` seconds.
#include "platform/scene/Component.h"

class LaunchBurst : public sky::Component {
public:
    float lifeSeconds = 1;

protected:
    void Start() override;
};
