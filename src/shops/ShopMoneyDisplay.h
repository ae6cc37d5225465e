#pragma once
// The panels that sell for diamonds or stars show the shop's money display where the player-level
// bar stands while they are open.
#include "core/GameManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "presentation/ShopMoneyBar.h"
#include "progression/PlayerLevel.h"

inline void ShowShopMoneyDisplay(const GameManager& gm, bool shown) {
    if (auto* bar = gm.scene().Service<ShopMoneyBar>()) bar->Show(shown);
    if (auto* levels = gm.scene().Service<PlayerLevel>()) levels->object().SetActive(!shown);
}
