#pragma once
// One flying item of a reward flight (a diamond or a coin picture): it pops up from nothing to its
// size, then shrinks as it flies to its counter and leaves a sparkle where it lands.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

class FlightItem : public sky::Component {
public:
    static constexpr const char* kSparkleTemplate = "Prefabs/Texiao/EffectUnitPartSym";
    static constexpr float kLandedScale = 0.15f;

    // Grows from nothing to the item's size in `timesca` seconds.
    void PopUp(float timesca);
    // Shrinks and flies to `transpoint` in `timesca` seconds; the sparkle appears as it lands.
    void FlyTo(float timesca, const sky::Object& transpoint);
    void RemoveItem();

protected:
    void Awake() override;

private:
    // The item's size as laid out. Taken once, so that a pop that starts while an earlier one still
    // grows (a flight shown again soon after its first showing) ends at the full size all the same.
    sky::Vec2 restScale_{1, 1};
};
