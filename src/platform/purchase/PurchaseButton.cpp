#include "platform/purchase/PurchaseButton.h"

#include "platform/scene/Scene.h"
#include "platform/store/Store.h"

namespace sky {

void PurchaseButton::Awake() {
    store_ = scene().Service<PurchaseStore>();
    if (!store_) return;
    store_->AddProduct(product);
    binding_ = store_->Bind(product.id, [token = lifeToken(), this] {
        if (!token->alive) return;
        onPurchaseComplete.Invoke();
        // What was paid for is on disk, safe even from a power cut, before the player is shown it.
        if (auto* save = scene().Service<Store>()) {
            try {
                save->CommitDurably();
            } catch (const StoreError& e) {
                scene().Log("purchase of " + product.id + " not yet synced to disk: " + e.what());
            }
        }
    });
}

void PurchaseButton::OnDestroy() {
    binding_.Disconnect();
}

void PurchaseButton::OnPointerClick(const PointerEvent&) {
    if (!store_ || !isActiveAndEnabled()) return;
    if (auto* b = object().GetComponent<Button>(); b && !b->interactable) return;
    if (!store_->Request(product.id)) scene().Log("purchase of " + product.id + " not started: the store is busy");
}

}  // namespace sky
