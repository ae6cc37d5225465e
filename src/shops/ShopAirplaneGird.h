#pragma once
// One row of the airplane shop: it sells airplanes of one level (its 1-based place in the row
// container). Rows well below the player's highest level cost money, the next two cost a few
// diamonds, the top two and everything above are locked. Each purchase raises the money price by a
// growing step; an owned discount step lowers it. The row saves its purchase count and both prices
// under its object name, so row names never change.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "shops/TypezuanshiORjinbi.h"

class ShopAirplaneGird : public sky::Component {
public:
    std::string price;           // display form, discount applied
    std::string dazheqianprice;  // display form, before discount
    std::string oldprice;        // the base price at zero purchases; recomputed at every start
    sky::Color newcolor{0, 0, 0, 150};  // channels 0-255: the buy button's tint while unaffordable
    std::int32_t airplaneamount = 0;
    std::int32_t gridnumber = 0;
    TypezuanshiORjinbi typezuanshiORjinbi = TypezuanshiORjinbi::zuanshi;
    std::string money;     // the catalogue's earnings figure ("1,663")
    std::string thisname;
    std::string sprite;
    sky::Ref<sky::Button> buttonPrice;
    sky::Ref<sky::Button> lockButton;
    sky::Ref<sky::Text> airplaneEarnings;
    sky::Ref<sky::Text> airplaneprice;
    sky::Ref<sky::Text> airplanename;
    sky::Ref<sky::Image> airplaneimage;
    sky::Ref<sky::Image> jiangjiaImage;
    std::string zuanshi;  // diamond icon sprite
    std::string jinbi;    // coin icon sprite
    sky::Ref<sky::Image> imageshop;

    void NewUpdate();
    void SetAirplaneprice();
    void GetdazheMoney();
    void SetjiangjiaSprite();
    void PlayerPrice();

    // The base price of a level earning `money` (the catalogue's figure): 25 times the earnings for
    // level 1, (25 * level + 100) times for the others; empty for earnings "0".
    static std::string BasePrice(int level, std::string_view money);
    // The diamonds a diamond row of level `level` costs while the highest level is `maxLevel`, 0 for
    // a money row and -1 for a locked one.
    static int DiamondPrice(int level, int maxLevel);

protected:
    void Start() override;
    void Update() override { NewUpdate(); }

private:
    void ShowLocked(bool locked);
    // The row's words in the game's language: the name, the income, the lock's level.
    void SayWords();
    void SetAffordable(bool affordable);
};
