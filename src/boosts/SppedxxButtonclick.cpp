/*
 * Keeps the button's scale from the start, so every press and release works from one rest size.
 */
#include "boosts/SppedxxButtonclick.h"

#include "platform/scene/Object.h"

void SppedxxButtonclick::Start() { vecCcale = object().localScale; }

void SppedxxButtonclick::OnPointerDown(const sky::PointerEvent&) { press_.Down(object(), vecCcale); }
void SppedxxButtonclick::OnPointerUp(const sky::PointerEvent&) { press_.Up(object(), vecCcale); }
