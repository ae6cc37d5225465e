#include "shops/DiamondButtonPress.h"

#include "boosts/WheelPanel.h"
#include "core/Wallet.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"

// A spin the wheel still owes (the game went down during a paid one) costs nothing, so the button
// is bright whatever the diamonds.
void DiamondButtonPress::Update() {
    const auto* wheel = object().GetComponentInParent<WheelPanel>();
    pressed = scene().Require<Wallet>("the wallet").DiamondCount().count() > kDiamondsAbove || (wheel != nullptr && wheel->SpinOwed());
    if (auto* image = object().GetComponent<sky::Image>())
        image->color = pressed ? sky::Color::White() : sky::Color{kGrey, kGrey, kGrey, 1};
}

void DiamondButtonPress::OnPointerDown(const sky::PointerEvent&) {
    if (pressed) press_.Down(object(), restScale);
}

void DiamondButtonPress::OnPointerUp(const sky::PointerEvent&) {
    if (pressed) press_.Up(object(), restScale);
}
