/*
 * Forwards presses to the shared animation, using the scale read in Awake as the rest scale
 * throughout.
 */
#include "shops/PressFeedback.h"

#include "platform/scene/Object.h"

void PressFeedback::Awake() { restScale = object().localScale; }

void PressFeedback::OnPointerDown(const sky::PointerEvent&) { press_.Down(object(), restScale); }

void PressFeedback::OnPointerUp(const sky::PointerEvent&) { press_.Up(object(), restScale); }

void PressFeedback::OnDisable() { press_.Rest(object(), restScale); }
