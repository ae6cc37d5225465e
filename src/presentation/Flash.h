#pragma once
// A one-shot flash: its picture grows from `from` to `to` of its size while fading out over
// `seconds`, and then the object goes (a gift box bursting open, a new slot's ring of light).
#include "platform/scene/Component.h"

class Flash : public sky::Component {
public:
    // The gift box's flash, and a new slot's sparkle after a level-up.
    static constexpr const char* kBoxTemplate = "Prefabs/Texiao/BoxFlash";
    static constexpr const char* kNewSlotTemplate = "Prefabs/Texiao/NewSlotSparkle";

    double seconds = 0.3;
    float from = 0.4f, to = 1.5f;

protected:
    void Start() override;
};
