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
// calls SHOPInit; 0.02 s later the first offer exists.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "presentation/PressScale.h"

class ShopBG;
class ShopAirplaneGird;

class MaininterfaceShop : public sky::Component, public sky::PointerDownHandler, public sky::PointerUpHandler {
public:
    static constexpr double kOfferDelay = 0.02;

    std::int32_t numberAirplane = 1;  // 1-based row offered; row k sells level k
    sky::Ref<sky::Text> textprice;
    sky::Ref<sky::Image> imageairplane;
    sky::Ref<sky::Object> shopcountsAll;
    sky::Ref<ShopBG> shopBG;
    sky::Vec2 vecCcale{1, 1};

    void SHOPInit();
    void Yanshi();
    void Yanshi2() {}
    void GetShopAirplaneattribute();

    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;
    // The button's click: the purchase.
    void BuyOnclick();

    // Row `number` (1-based) of the shop, or null.
    ShopAirplaneGird* Row(int number) const;

protected:
    void Start() override;

private:
    // Money (digit form) is more than the offered price.
    bool MoreThanPrice() const;
    // Dimmed while the balance cannot pay the price shown.
    void ShowAffordable();
    PressScale press_;
    std::vector<std::pair<sky::Ref<sky::Graphic>, sky::Color>> look_;  // each picture and text, at rest
    bool dimmed_ = false;
};
