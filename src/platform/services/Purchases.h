#pragma once
// In-app purchases. The game only binds a completion handler to each product and starts purchases
// from its buttons; payment, dialogs and refusals belong to the store. The local store stands in for
// a real one: a request waits for the player's answer in a test dialog, and only a confirmed
// purchase calls the game.
//
// A binding lives as long as the handle Bind returns: a scene's buttons hold theirs, so a game that
// goes (a restart) takes its handlers with it and a later answer never reaches a dead game. A paid
// purchase that finds no handler is never dropped: it waits in the store and is handed to the next
// handler bound for its product, as a real store hands over unfinished purchases at the next start.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Subscription.h"

namespace sky {

struct Product {
    std::string id;
    std::string title;
    std::string price;  // shown as given, e.g. "$1.99"
};

class PurchaseStore {
public:
    virtual ~PurchaseStore();
    // Registers (or replaces, by id) a product on sale.
    virtual void AddProduct(Product product) = 0;
    virtual const Product* FindProduct(std::string_view productId) const = 0;
    // The one handler called when a purchase of `productId` completes, for as long as the returned
    // handle lives; binding again replaces it (and the older handle then unbinds nothing).
    [[nodiscard]] virtual Subscription Bind(std::string_view productId, std::function<void()> onComplete) = 0;
    // Drops the product's handler, whoever bound it.
    virtual void Unbind(std::string_view productId) = 0;
    // Starts a purchase. False when the product is unknown or another purchase is waiting.
    virtual bool Request(std::string_view productId) = 0;
};

class DebugLog;

class LocalPurchaseStore final : public PurchaseStore {
public:
    // `log`: where a purchase held for want of a handler is told (may be null).
    explicit LocalPurchaseStore(DebugLog* log = nullptr) : log_(log) {}

    void AddProduct(Product product) override;
    const Product* FindProduct(std::string_view productId) const override;
    [[nodiscard]] Subscription Bind(std::string_view productId, std::function<void()> onComplete) override;
    void Unbind(std::string_view productId) override;
    bool Request(std::string_view productId) override;

    const std::vector<Product>& Products() const { return products_; }
    bool IsBound(std::string_view productId) const;

    // The purchase waiting for the player's answer (what the test dialog shows), or null.
    const Product* Pending() const;
    // The player accepts: the pending purchase is paid and its handler runs. With no handler bound
    // any more (the game that asked has gone) it is held for the next one (see Held). False when
    // nothing was pending.
    bool Confirm();
    // The player declines: the purchase is dropped, nothing is called.
    void Cancel() { pending_.reset(); }

    // Completes a purchase at once, without a dialog (the scenario runner's "purchase PRODUCT").
    // False for an unknown product or one with no handler bound: nothing is paid then.
    bool CompleteNow(std::string_view productId);

    // Paid purchases no handler has taken yet, oldest first.
    const std::vector<std::string>& Held() const { return held_; }
    // Once a frame (Services::Tick): each held purchase whose product has a handler again goes to it.
    void Tick();

private:
    struct Binding {
        std::string productId;
        std::function<void()> onComplete;
        std::uint64_t serial = 0;  // which Bind made it, so that an older handle leaves a newer binding
    };

    const Binding* FindBinding(std::string_view productId) const;

    std::vector<Product> products_;
    std::vector<Binding> bindings_;
    std::optional<std::string> pending_;
    std::vector<std::string> held_;
    std::uint64_t nextSerial_ = 1;
    DebugLog* log_ = nullptr;
    std::shared_ptr<LocalPurchaseStore*> self_ = std::make_shared<LocalPurchaseStore*>(this);  // for the handles
};

}  // namespace sky
