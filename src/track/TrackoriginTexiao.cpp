/*
 * Starts a single timer that destroys the whole object, not just this component.
 */
#include "track/TrackoriginTexiao.h"

#include "platform/scene/Scene.h"

void TrackoriginTexiao::Start() {
    Invoke("Destroy", destorytime, [this] { scene().Destroy(object()); });
}
