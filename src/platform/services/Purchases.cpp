/*
 * Takes a purchase from request to handler call, entirely in memory. Request fills the single
 * pending slot, Confirm empties it and passes the id to CompleteNow, and an id that finds no
 * handler there joins held_, which Tick retries. Products, bindings and held purchases are tied
 * together only by product id, so each step looks the id up again. Handlers run inside these calls
 * and may call back into the store, so its state is settled before they start.
 */
#include "platform/services/Purchases.h"

#include <algorithm>

#include "platform/services/DebugLog.h"

namespace sky {

PurchaseStore::~PurchaseStore() = default;

void LocalPurchaseStore::AddProduct(Product product) {
    const auto same = std::find_if(products_.begin(), products_.end(),
                                   [&](const Product& p) { return p.id == product.id; });
    if (same != products_.end()) {
        *same = std::move(product);
    } else {
        // Growth can move the products, so a pointer from FindProduct or Pending must not be kept
        // across this call.
        products_.push_back(std::move(product));
    }
}

const Product* LocalPurchaseStore::FindProduct(std::string_view productId) const {
    const auto found =
        std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.id == productId; });
    return found != products_.end() ? &*found : nullptr;
}

Subscription LocalPurchaseStore::Bind(std::string_view productId, std::function<void()> onComplete) {
    // Keeps at most one binding per product, which lets FindBinding stop at the first match. It
    // comes before the empty-handler test, so binding an empty handler just removes the old one.
    Unbind(productId);
    if (!onComplete) return {};
    const std::uint64_t serial = nextSerial_++;
    bindings_.push_back(Binding{std::string(productId), std::move(onComplete), serial});
    // The handle holds only a weak reference: if it outlives the store, lock() gives null and
    // nothing is touched.
    return Subscription([weak = std::weak_ptr<LocalPurchaseStore*>(self_), serial] {
        if (const auto store = weak.lock())
            std::erase_if((*store)->bindings_, [&](const Binding& b) { return b.serial == serial; });
    });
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
    if (pending_ || FindProduct(productId) == nullptr) return false;
    pending_ = std::string(productId);
    return true;
}

const Product* LocalPurchaseStore::Pending() const { return pending_ ? FindProduct(*pending_) : nullptr; }

bool LocalPurchaseStore::Confirm() {
    if (!pending_) return false;
    const std::string productId = std::move(*pending_);
    pending_.reset();  // cleared first: the handler may start the next purchase
    if (FindProduct(productId) == nullptr) return false;
    if (!CompleteNow(productId)) {
        // Paid, but the game that asked for it has gone: it waits for the next handler.
        held_.push_back(productId);
        if (log_) log_->Write("purchase of " + productId + " paid with no handler bound: held for the next one");
    }
    return true;
}

void LocalPurchaseStore::Tick() {
    // The index moves on only past ids without a handler, since erasing shifts the next id into
    // place i. With {a, b, c} held and only b bound, b goes at i = 1 and c is then looked at
    // there. The size is read afresh each time because a handler may confirm another purchase and
    // lengthen held_.
    for (std::size_t i = 0; i < held_.size();) {
        if (!IsBound(held_[i])) {
            ++i;
            continue;
        }
        const std::string productId = held_[i];
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));  // taken before the handler runs
        if (log_) log_->Write("purchase of " + productId + " held since it was paid: handed to its handler");
        CompleteNow(productId);
    }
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
