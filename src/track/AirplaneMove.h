#pragma once
// The component on every airplane ("airplaneOneself" of the airplane template): the airplane's level
// and its numbers and pictures from the catalogue, and its weight in the max-level progress bar.
//
// This is the hangar's part of the airplane. Flying (the lap tween, heading, trails, the game-wide and
// tap boosts, hit-testing while flying, lap income at the finish line) is added by the flight work;
// the fields it uses are declared here already, in their order, so that the class has one shape.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class AirplaneMove : public sky::Component {
public:
    float pathtime = 0;          // seconds per lap at normal speed
    float originalpathtime = 0;  // pathtime as it was at start; the lap income uses it
    float onclickpathtime = 0;   // seconds per lap while boosted
    int airplaneType = 0;        // the level, set by whoever creates the airplane before it starts
    std::string money;           // expanded income per second
    std::string airloaneName;
    std::string stopImage;       // sprite key of the parked picture
    std::string movbeingImage;   // sprite key of the flying picture
    std::int64_t jingyan = 0;    // progress-bar weight: 2 to the power (level - 1)
    sky::Tween curPathTween;
    bool onclickmovebool = false;
    sky::Vec2 uppos;
    sky::Vec2 curuppos;
    bool thistowardsbool = false;
    float timejiuzhengup = 0;
    bool boolspeedxx = false;
    sky::Ref<sky::TrailRenderer> speedxxTrailRenderer;

    // 2^(level - 1); 0 outside the catalogue.
    static std::int64_t Weight(int level);

protected:
    void Start() override;
};
