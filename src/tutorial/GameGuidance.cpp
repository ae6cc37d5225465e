/*
 * Each time the hint is enabled it resets its pictures, looks for a pair and either starts both
 * loops or hides itself. Awake must have stored the ring's scale before that, since the reset and
 * the ring's loop both use it. Disabling ends the loops and forgets the pair, so every showing
 * searches afresh.
 */
#include "tutorial/GameGuidance.h"

#include "hangar/AirplaneGrid.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "tutorial/GuidanceLoops.h"

void GameGuidance::Awake() {
    listairgird.clear();
    curairs.reset();
    if (otherimage) scaleother = otherimage->object().localScale;
}

void GameGuidance::OnEnable() {
    // Loops killed midway can leave finger and ring faded and the ring enlarged, so both are reset
    // first.
    guidance::Opaque(*dactylfinger, *otherimage);
    otherimage->object().localScale = scaleother;
    LookforGuidance();
    StartGuidance();
}

void GameGuidance::LookforGuidance() { curairs = ProcessGuidance::MergePair(scene(), listairgird); }

void GameGuidance::StartGuidance() {
    // No pair, or a pair with either side gone, leaves nothing to point at.
    if (!curairs || !curairs->first || !curairs->second) {
        Hide();
        return;
    }
    const sky::Vec2 a = curairs->first->object().WorldPosition();
    const sky::Vec2 b = curairs->second->object().WorldPosition();
    otherimage->object().SetWorldPosition(a);
    guidance::PointFingerAt(*dactylfinger, a);
    sequence2 = guidance::RingLoop(*otherimage, scaleother, kRingGrow);
    sequence1 = guidance::FingerLoop(*dactylfinger, a, b);
}

void GameGuidance::Update() {
    const auto* input = scene().Service<sky::InputSystem>();
    if (input != nullptr && input->pointer().wentDown) Hide();
}

void GameGuidance::OnDisable() {
    curairs.reset();
    sequence1.Kill();
    sequence2.Kill();
}

void GameGuidance::Hide() {
    // Without a parent the hint hides its own object instead.
    sky::Object* shown = object().parent() != nullptr ? object().parent() : &object();
    shown->SetActive(false);
}
