#pragma once
// The quick-buy button on the main screen: one tap buys one airplane with money, straight into the
// first free hangar slot, without opening the shop. It offers the level one row below the highest
// row the shop sells for money (from player level 2 on), shows that row's price and picture, and
// buys through that row, so the row's price grows exactly as after a purchase in the shop.
//
// While the money does not pay the price it shows, it looks dimmed (its colours darkened, its alpha
// as it was), and bright again as soon as the balance pays it.
//
// Inert until the shop panel has been loaded: the loader hands over the panel and its rows and
// calls FindShop; 0.02 s later the first offer exists.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Money.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "presentation/PressScale.h"

class ShopPanel;
class AirplaneShopRow;

class QuickBuyButton : public sky::Component, public sky::PointerDownHandler, public sky::PointerUpHandler {
public:
    static constexpr double kOfferDelay = 0.02;

    std::int32_t offeredLevel = 1;  // 1-based row offered; row k sells level k
    sky::Ref<sky::Text> priceText;
    sky::Ref<sky::Image> airplaneImage;
    sky::Ref<sky::Object> shopRows;
    sky::Ref<ShopPanel> shopPanel;
    sky::Vec2 restScale{1, 1};

    void FindShop();
    void RefreshOfferAndCloseShop();
    void RefreshOffer();

    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;
    // The button's click: the purchase.
    void OnBuyClicked();

    // Row `number` (1-based) of the shop, or null.
    AirplaneShopRow* Row(int number) const;

protected:
    void Start() override;

private:
    // The balance is more than the offered price.
    bool MoneyExceedsPrice() const;
    // Dimmed while the balance cannot pay the price shown.
    void ShowAffordable();
    PressScale press_;
    std::vector<std::pair<sky::Ref<sky::Graphic>, sky::Color>> look_;  // each picture and text, at rest
    bool dimmed_ = false;
    // The offered row's price, as its label shows it; nothing until the first offer.
    Money offeredPrice_;
};
