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
#include "tutorial/TutorialSteps.h"

class HangarSlot;

class IdleHint : public sky::Component {
public:
    static constexpr float kRingGrow = 1.2f;

    sky::Ref<sky::Image> fingerImage;
    sky::Ref<sky::Image> ringImage;  // the ring
    std::vector<sky::Ref<HangarSlot>> slots;
    std::optional<TutorialSteps::Pair> pairSlots;  // the pair pointed at; none when there is none
    sky::Vec2 ringScale{1, 1};                   // the ring's scale at creation
    sky::Sequence fingerLoop;                      // the finger
    sky::Sequence ringLoop;                      // the ring

    void FindMergePair();
    void StartHint();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Hide();
};
