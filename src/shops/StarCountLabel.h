#pragma once
// A label that shows the player's stars as the wallet holds them, every frame: the upgrades
// tab shows what the player can spend next to the prices.
#include "core/Wallet.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"

class StarCountLabel : public sky::Component {
protected:
    void Update() override {
        if (auto* text = object().GetComponent<sky::Text>()) text->text = scene().Require<Wallet>("the wallet").Stars().Display();
    }
};
