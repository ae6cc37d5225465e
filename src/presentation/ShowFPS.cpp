/*
 * Averages the frame rate over intervals of real time and writes the latest average to the label
 * on each frame.
 */
#include "presentation/ShowFPS.h"

#include <cstdio>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"

void ShowFPS::Start() {
    lastInterval = static_cast<float>(scene().realtimeSinceStartup());
    frames = 0;
}

void ShowFPS::Update() {
    ++frames;
    const auto now = static_cast<float>(scene().realtimeSinceStartup());
    if (now >= lastInterval + updateInterval) {
        // Divides by the time that really passed, not by updateInterval: 30 frames in 0.6 s give
        // 50.
        fps = static_cast<float>(frames) / (now - lastInterval);
        frames = 0;
        lastInterval = now;
    }
    if (auto* label = object().GetComponent<sky::Text>()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(fps));
        label->text = buf;
    }
}
