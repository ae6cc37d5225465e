#pragma once
// The panels that sell for diamonds or stars show the shop's money display where the player-level
// bar stands while they are open.
#include "core/GameManage.h"
#include "platform/scene/Object.h"
#include "progression/LevelManage.h"

inline void ShowShopMoneyDisplay(const GameManage& gm, bool shown) {
    if (gm.shopmoney && gm.shopmoney->parent() != nullptr) gm.shopmoney->parent()->SetActive(shown);
    if (auto* levels = gm.scene().Service<LevelManage>()) levels->object().SetActive(!shown);
}
