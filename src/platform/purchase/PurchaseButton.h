#pragma once
// A product's buy button, as a panel template sets it up: it puts the product on sale, binds the
// game's completion handler to it, and asks the store for the purchase when clicked. The store's
// dialog decides; only a completed purchase reaches `onPurchaseComplete`, and what the handler wrote
// to the scene's save is then committed durably at once.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Purchases.h"

namespace sky {

class PurchaseButton : public Component, public PointerClickHandler {
public:
    Product product;           // id, title and price shown by the store
    Signal<> onPurchaseComplete;  // the game's handler

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    PurchaseStore* store_ = nullptr;
    Subscription binding_;  // ends with the button, even when its scene goes without destroy handlers
};

}  // namespace sky
