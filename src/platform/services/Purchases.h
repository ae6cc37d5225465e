#pragma once
// In-app purchases. The game only binds a completion handler to each product and starts purchases
// from its buttons; payment, dialogs and refusals belong to the store. The local store stands in for
// a real one: a request waits for the player's answer in a test dialog, and only a confirmed
// purchase calls the game.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The one handler called when a purchase of `productId` completes; binding again replaces it.
    virtual void Bind(std::string_view productId, std::function<void()> onComplete) = 0;
    virtual void Unbind(std::string_view productId) = 0;
    // Starts a purchase. False when the product is unknown or another purchase is waiting.
    virtual bool Request(std::string_view productId) = 0;
};

class LocalPurchaseStore final : public PurchaseStore {
public:
    void AddProduct(Product product) override;
    const Product* FindProduct(std::string_view productId) const override;
    void Bind(std::string_view productId, std::function<void()> onComplete) override;
    void Unbind(std::string_view productId) override;
    bool Request(std::string_view productId) override;

    const std::vector<Product>& Products() const { return products_; }
    bool IsBound(std::string_view productId) const;

    // The purchase waiting for the player's answer (what the test dialog shows), or null.
    const Product* Pending() const;
    // The player accepts: the pending purchase completes and its handler runs. False when nothing was
    // pending or no handler is bound any more (then nothing is credited).
    bool Confirm();
    // The player declines: the purchase is dropped, nothing is called.
    void Cancel() { pending_.reset(); }

    // Completes a purchase at once, without a dialog (the scenario runner's "purchase PRODUCT").
    // False for an unknown product or one with no handler bound.
    bool CompleteNow(std::string_view productId);

private:
    struct Binding {
        std::string productId;
        std::function<void()> onComplete;
    };

    const Binding* FindBinding(std::string_view productId) const;

    std::vector<Product> products_;
    std::vector<Binding> bindings_;
    std::optional<std::string> pending_;
};

}  // namespace sky
