#pragma once
// The idle hint: after 20 s without a touch the game manager shows it, and a finger slides between
// two parked airplanes that could merge while a ring pulses on the first. With no such pair it hides
// itself at once; the next touch hides it too. It sits below the object the game manager shows (its
// parent), which it hides.
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Tween.h"
#include "tutorial/ProcessGuidance.h"

class AirplaneGrid;

class GameGuidance : public sky::Component {
public:
    static constexpr float kRingGrow = 1.2f;

    sky::Ref<sky::Image> dactylfinger;
    sky::Ref<sky::Image> otherimage;  // the ring
    std::vector<sky::Ref<AirplaneGrid>> listairgird;
    std::optional<ProcessGuidance::Pair> curairs;  // the pair pointed at; none when there is none
    sky::Vec2 scaleother{1, 1};                   // the ring's scale at creation
    sky::Sequence sequence1;                      // the finger
    sky::Sequence sequence2;                      // the ring

    void LookforGuidance();
    void StartGuidance();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Hide();
};
