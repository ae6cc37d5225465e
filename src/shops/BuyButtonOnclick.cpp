#include "shops/BuyButtonOnclick.h"

#include "core/GameManage.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"

void BuyButtonOnclick::Update() {
    boolonclick = GameManage::Instance("the wheel's buy button").jewel > kDiamondsAbove;
    if (auto* image = object().GetComponent<sky::Image>())
        image->color = boolonclick ? sky::Color::White() : sky::Color{kGrey, kGrey, kGrey, 1};
}

void BuyButtonOnclick::OnPointerDown(const sky::PointerEvent&) {
    if (boolonclick) press_.Down(object(), vecCcale);
}

void BuyButtonOnclick::OnPointerUp(const sky::PointerEvent&) {
    if (boolonclick) press_.Up(object(), vecCcale);
}
