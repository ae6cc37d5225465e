#pragma once
// On the runway's launch particle template: the effect removes itself after `destorytime` seconds.
#include "platform/scene/Component.h"

class TrackoriginTexiao : public sky::Component {
public:
    float destorytime = 1;

protected:
    void Start() override;
};
