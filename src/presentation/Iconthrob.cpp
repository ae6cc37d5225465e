/*
 * Moves the object once to the marker's position; throbpos must be set before Start, and later
 * moves of the marker are not followed.
 */
#include "presentation/Iconthrob.h"

#include "platform/scene/Object.h"

void Iconthrob::Start() { object().SetWorldPosition(throbpos->WorldPosition()); }
