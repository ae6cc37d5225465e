#pragma once
// One row of the airplane shop: it sells airplanes of one level (its 1-based place in the row
// container). Rows well below the player's highest level cost money, the next two cost a few
// diamonds, the top two and everything above are locked. Each purchase raises the money price by a
// growing step; an owned discount step lowers it. The row saves its purchase count and both prices
// under its object name, so row names never change.
#include <cstdint>
#include <string>

#include "core/Money.h"
#include "core/Tuning.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "shops/RowCurrency.h"

class AirplaneShopRow : public sky::Component {
public:
    // The prices are kept as far as they are shown (and saved, in display form): every step drops
    // what the display drops.
    Money price;              // discount applied
    Money undiscountedPrice;  // before discount
    Money basePrice;          // the base price at zero purchases; recomputed at every start
    sky::Color unaffordableTint{0, 0, 0, 150};  // channels 0-255: the buy button's tint while unaffordable
    std::int32_t purchases = 0;
    std::int32_t rowLevel = 0;
    RowCurrency soldIn = RowCurrency::inDiamonds;
    std::string money;     // the catalogue's earnings figure ("1,663")
    std::string displayName;
    std::string sprite;
    sky::Ref<sky::Button> buttonPrice;
    sky::Ref<sky::Button> lockButton;
    sky::Ref<sky::Text> earningsText;
    sky::Ref<sky::Text> priceText;
    sky::Ref<sky::Text> airplaneNameText;
    sky::Ref<sky::Image> airplanePicture;
    sky::Ref<sky::Image> discountBadge;
    std::string diamondSprite;  // diamond icon sprite
    std::string coinSprite;    // coin icon sprite
    sky::Ref<sky::Image> currencyIcon;

    void Refresh();
    void RaisePrice();
    void ApplyDiscount();
    void ShowDiscountBadge();
    void SavePrice();

    // The base price of a level earning `money` (the catalogue's figure): 25 times the earnings for
    // level 1, (25 * level + 100) times for the others, or the tuning's own; zero for earnings "0".
    static Money BasePrice(int level, std::string_view money, const Tuning& tuning);
    // The diamonds a diamond row of level `level` costs while the highest level is `maxLevel`, 0 for
    // a money row and -1 for a locked one.
    static int DiamondPrice(int level, int maxLevel);

protected:
    void Start() override;
    void Update() override { Refresh(); }

private:
    void ShowLocked(bool locked);
    // The row's words in the game's language: the name, the income, the lock's level.
    void SayWords();
    void SetAffordable(bool affordable);
};
