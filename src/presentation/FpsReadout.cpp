/*
 * Measures the frame rate over windows of real time. Awake builds the box and its label, Start
 * opens the first window, and Update counts frames, closes a window once it is long enough and
 * rewrites the text each frame, showing 0.00 until the first one closes.
 */
#include "presentation/FpsReadout.h"

#include <cstdio>

#include "platform/scene/Scene.h"

void FpsReadout::Awake() {
    sky::Object& box = scene().CreateObject("FPSBox", &object());
    // Positions refer to the centre: the box's lies 50 right of the screen's left edge and 65
    // below its top.
    box.sizeDelta = {kBoxWidth, kBoxHeight};
    // Canvas units are the screen's: its top-left corner is (-width / 2, height / 2), y up.
    box.SetWorldPosition({-sky::kCanvasWidth / 2 + kBoxX + kBoxWidth / 2, sky::kCanvasHeight / 2 - kBoxY - kBoxHeight / 2});
    sky::Canvas& layer = box.AddComponent<sky::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = kSortingOrder;
    sky::Image& back = box.AddComponent<sky::Image>();
    back.color = sky::Color::Bytes(0, 0, 0, 140);
    back.raycastTarget = false;
    sky::Object& label = scene().CreateObject("FPSText", &box);
    label.anchorMin = {0, 0};
    label.anchorMax = {1, 1};
    label.sizeDelta = {0, 0};
    sky::Text& text = label.AddComponent<sky::Text>();
    text.fontSize = 20;
    text.align = sky::Text::Align::Left;
    box_ = &text;
}

void FpsReadout::Start() {
    lastInterval = static_cast<float>(scene().realtimeSinceStartup());
    frames = 0;
}

void FpsReadout::Update() {
    ++frames;
    const auto now = static_cast<float>(scene().realtimeSinceStartup());
    if (now >= lastInterval + updateInterval) {
        // Divides by the time really elapsed, not by `updateInterval`: 31 frames in 0.52 s give
        // 59.62.
        fps = static_cast<float>(frames) / (now - lastInterval);
        frames = 0;
        lastInterval = now;
    }
    if (box_) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(fps));
        box_->text = buf;
    }
}
