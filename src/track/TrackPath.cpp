/*
 * Copies the markers' world positions once on waking, so markers moved later do not change the
 * path.
 */
#include "track/TrackPath.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void TrackPath::Awake() {
    nodes_.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i) nodes_.push_back(object().child(i)->WorldPosition());
}

void TrackPath::OnDestroy() { scene().Withdraw(*this); }
