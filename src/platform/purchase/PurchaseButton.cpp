/*
 * Ties one product to the scene's purchase store: Awake registers it with a completion callback, a
 * click requests it, and OnDestroy unbinds it.
 */
#include "platform/purchase/PurchaseButton.h"

#include "platform/scene/Scene.h"

namespace sky {

void PurchaseButton::Awake() {
    store_ = scene().Service<PurchaseStore>();
    if (!store_) return;
    store_->AddProduct(product);
    // The callback holds its own share of the token, so it can test `alive` before touching
    // `this`.
    store_->Bind(product.id, [token = lifeToken(), this] {
        if (token->alive) onPurchaseComplete.Invoke();
    });
}

void PurchaseButton::OnDestroy() {
    if (store_) store_->Unbind(product.id);
}

void PurchaseButton::OnPointerClick(const PointerEvent&) {
    if (!store_ || !isActiveAndEnabled()) return;
    if (auto* b = object().GetComponent<Button>(); b && !b->interactable) return;
    if (!store_->Request(product.id)) scene().Log("purchase of " + product.id + " not started: the store is busy");
}

}  // namespace sky
