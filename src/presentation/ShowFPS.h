#pragma once
// A frames-per-second readout for development: counts frames and, every `updateInterval` seconds of
// real time, works out the rate. It writes the rate into a label on its object when there is one.
#include <cstdint>

#include "platform/scene/Component.h"

class ShowFPS : public sky::Component {
public:
    float updateInterval = 0.5f;
    float lastInterval = 0;
    std::int32_t frames = 0;
    float fps = 0;

protected:
    void Start() override;
    void Update() override;
};
