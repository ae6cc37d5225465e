#pragma once
// The shop panel's money bar: shown while a panel that sells is open (the shop, the star exchange,
// the diamond shop, the speed panel), where the player-level bar stands otherwise. Its counter
// follows the wallet while it is shown. The shop provides it once its panel is made: parts find it
// with scene().Service<ShopMoneyBar>() (none before the shop has loaded).
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class ShopMoneyBar : public sky::Component {
public:
    void Show(bool shown) { object().SetActive(shown); }
};
