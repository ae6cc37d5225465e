/*
 * Runs a purchase in two steps: a request marks one known product as pending, and confirming it
 * calls the handler bound to that product. Products and handlers sit in separate lists matched by
 * id, so either can be registered first. Immediate completion skips the pending step and does not
 * itself touch a request that is waiting.
 */
#include "platform/services/Purchases.h"

#include <algorithm>

namespace sky {

PurchaseStore::~PurchaseStore() = default;

void LocalPurchaseStore::AddProduct(Product product) {
    const auto same = std::find_if(products_.begin(), products_.end(),
                                   [&](const Product& p) { return p.id == product.id; });
    if (same != products_.end()) {
        *same = std::move(product);
    } else {
        products_.push_back(std::move(product));
    }
}

const Product* LocalPurchaseStore::FindProduct(std::string_view productId) const {
    const auto found =
        std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.id == productId; });
    // Points into the vector, so adding another product may invalidate it.
    return found != products_.end() ? &*found : nullptr;
}

void LocalPurchaseStore::Bind(std::string_view productId, std::function<void()> onComplete) {
    // Removing first keeps one handler per id, and means that binding an empty function simply
    // unbinds.
    Unbind(productId);
    if (onComplete) bindings_.push_back(Binding{std::string(productId), std::move(onComplete)});
}

void LocalPurchaseStore::Unbind(std::string_view productId) {
    std::erase_if(bindings_, [&](const Binding& b) { return b.productId == productId; });
}

bool LocalPurchaseStore::IsBound(std::string_view productId) const { return FindBinding(productId) != nullptr; }

const LocalPurchaseStore::Binding* LocalPurchaseStore::FindBinding(std::string_view productId) const {
    const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                    [&](const Binding& b) { return b.productId == productId; });
    return found != bindings_.end() ? &*found : nullptr;
}

bool LocalPurchaseStore::Request(std::string_view productId) {
    // A missing handler is not checked here: such a request is accepted and then fails in Confirm.
    if (pending_ || FindProduct(productId) == nullptr) return false;
    pending_ = std::string(productId);
    return true;
}

// Only the id is stored and looked up afresh, so products added meanwhile cannot leave a stale
// pointer.
const Product* LocalPurchaseStore::Pending() const { return pending_ ? FindProduct(*pending_) : nullptr; }

bool LocalPurchaseStore::Confirm() {
    if (!pending_) return false;
    // Moving the string out leaves the optional engaged, so the reset is still needed; the local
    // copy keeps the id alive during the call.
    const std::string productId = std::move(*pending_);
    pending_.reset();  // cleared first: the handler may start the next purchase
    return CompleteNow(productId);
}

bool LocalPurchaseStore::CompleteNow(std::string_view productId) {
    if (FindProduct(productId) == nullptr) return false;
    const Binding* binding = FindBinding(productId);
    if (binding == nullptr) return false;
    // A copy runs, so a handler that unbinds or rebinds its own product stays alive while it runs.
    const std::function<void()> handler = binding->onComplete;
    handler();
    return true;
}

}  // namespace sky
