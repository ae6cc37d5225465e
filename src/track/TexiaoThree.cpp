/*
 * Turns the rings by elapsed time, so 150 or 200 degrees per second holds at any frame rate, the
 * first against the others.
 */
#include "track/TexiaoThree.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void TexiaoThree::Update() {
    const auto dt = static_cast<float>(scene().deltaTime());
    const float slow = huozhebool ? 0.5f : 1.0f;
    if (texiao1) texiao1->object().localRotation += -150.0f * slow * dt;
    if (texiao2) texiao2->object().localRotation += 200.0f * slow * dt;
    if (texiao3) texiao3->object().localRotation += 150.0f * slow * dt;
}
