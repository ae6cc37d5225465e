/*
 * Copies the marker's position once; later moves of the marker are not followed.
 */
#include "presentation/MarkerBadge.h"

#include "platform/scene/Object.h"

void MarkerBadge::Start() { object().SetWorldPosition(badgeMarker->WorldPosition()); }
