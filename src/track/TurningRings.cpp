/*
 * Turn speed is multiplied by the frame time, so it does not depend on the frame rate; the first
 * ring turns against the other two.
 */
#include "track/TurningRings.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void TurningRings::Update() {
    const auto dt = static_cast<float>(scene().deltaTime());
    const float slow = slowMode ? 0.5f : 1.0f;
    if (ring1) ring1->object().localRotation += -150.0f * slow * dt;
    if (ring2) ring2->object().localRotation += 200.0f * slow * dt;
    if (ring3) ring3->object().localRotation += 150.0f * slow * dt;
}
