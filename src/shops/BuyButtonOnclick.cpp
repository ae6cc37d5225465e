#include "shops/BuyButtonOnclick.h"

#include "boosts/BigDialBG.h"
#include "core/Wallet.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"

// A spin the wheel still owes (the game went down during a paid one) costs nothing, so the button
// is bright whatever the diamonds.
void BuyButtonOnclick::Update() {
    const auto* wheel = object().GetComponentInParent<BigDialBG>();
    boolonclick = scene().Require<Wallet>("the wallet").DiamondCount().count() > kDiamondsAbove || (wheel != nullptr && wheel->SpinOwed());
    if (auto* image = object().GetComponent<sky::Image>())
        image->color = boolonclick ? sky::Color::White() : sky::Color{kGrey, kGrey, kGrey, 1};
}

void BuyButtonOnclick::OnPointerDown(const sky::PointerEvent&) {
    if (boolonclick) press_.Down(object(), vecCcale);
}

void BuyButtonOnclick::OnPointerUp(const sky::PointerEvent&) {
    if (boolonclick) press_.Up(object(), vecCcale);
}
