/*
 * Turns its object by elapsed time, so the speed does not depend on the frame rate.
 */
#include "presentation/TurningRays.h"

#include <cmath>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void TurningRays::Update() {
    sky::Object& rays = object();
    // Clockwise, kept within a turn.
    rays.localRotation = std::fmod(rays.localRotation - kDegreesPerSecond * static_cast<float>(scene().deltaTime()), 360.0f);
}
