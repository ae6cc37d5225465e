/*
 * Plays both halves of the press against the scale stored at waking, so repeated presses never
 * shift it.
 */
#include "shops/PutinButton.h"

#include "platform/scene/Object.h"

void PutinButton::Awake() { vecCcale = object().localScale; }

void PutinButton::OnPointerDown(const sky::PointerEvent&) { press_.Down(object(), vecCcale); }

void PutinButton::OnPointerUp(const sky::PointerEvent&) { press_.Up(object(), vecCcale); }

void PutinButton::OnDisable() { press_.Rest(object(), vecCcale); }
