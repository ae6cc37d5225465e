/*
 * Records the button's scale at start and passes it to the press effect on down and up.
 */
#include "boosts/SpeedBuyPress.h"

#include "platform/scene/Object.h"

void SpeedBuyPress::Start() { restScale = object().localScale; }

void SpeedBuyPress::OnPointerDown(const sky::PointerEvent&) { press_.Down(object(), restScale); }
void SpeedBuyPress::OnPointerUp(const sky::PointerEvent&) { press_.Up(object(), restScale); }
