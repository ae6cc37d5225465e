/*
 * A single timer set at start destroys the whole effect object.
 */
#include "track/LaunchBurst.h"

#include "platform/scene/Scene.h"

void LaunchBurst::Start() {
    Invoke("Destroy", lifeSeconds, [this] { scene().Destroy(object()); });
}
