/*
 * Each enabling looks for a merge pair afresh and loops the ring and finger over it; a missing
 * pair or a new press hides the hint, and disabling ends both loops.
 */
#include "tutorial/IdleHint.h"

#include "hangar/HangarSlot.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "tutorial/GuidanceLoops.h"

void IdleHint::Awake() {
    slots.clear();
    pairSlots.reset();
    if (ringImage) ringScale = ringImage->object().localScale;
}

void IdleHint::OnEnable() {
    guidance::Opaque(*fingerImage, *ringImage);
    // A pulse killed midway can leave the ring enlarged, so start again from the scale kept by
    // Awake.
    ringImage->object().localScale = ringScale;
    FindMergePair();
    StartHint();
}

// Eligible slots at levels 3, 5, 3, 5, 5 yield the second and the fifth.
void IdleHint::FindMergePair() { pairSlots = TutorialSteps::MergePair(scene(), slots); }

void IdleHint::StartHint() {
    if (!pairSlots || !pairSlots->first || !pairSlots->second) {
        Hide();
        return;
    }
    const sky::Vec2 a = pairSlots->first->object().WorldPosition();
    const sky::Vec2 b = pairSlots->second->object().WorldPosition();
    ringImage->object().SetWorldPosition(a);
    guidance::PointFingerAt(*fingerImage, a);
    ringLoop = guidance::RingLoop(*ringImage, ringScale, kRingGrow);
    fingerLoop = guidance::FingerLoop(*fingerImage, a, b);
}

void IdleHint::Update() {
    const auto* input = scene().Service<sky::InputSystem>();
    if (input != nullptr && input->pointer().wentDown) Hide();
}

void IdleHint::OnDisable() {
    pairSlots.reset();
    fingerLoop.Kill();
    ringLoop.Kill();
}

// Hiding the parent leaves this object's own active flag set, so showing the parent brings the
// hint back.
void IdleHint::Hide() {
    sky::Object* shown = object().parent() != nullptr ? object().parent() : &object();
    shown->SetActive(false);
}
