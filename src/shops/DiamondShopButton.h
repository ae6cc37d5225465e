#pragma once
// The diamond shop's button on the main screen: it creates the shop's panel at start (at once, from
// "Prefabs/HMIAll/ThewholetimeshopBG", under the panel root) and opens it when tapped.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DiamondShopPanel;

class DiamondShopButton : public sky::Component {
public:
    sky::Ref<DiamondShopPanel> diamondShopPanel;

    void OnDiamondShopClicked();

protected:
    void Start() override;
};
