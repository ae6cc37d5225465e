/*
 * Connects the main screen to the diamond shop: Start makes sure the panel exists and hooks up the
 * button on its own object, and a tap logs the opening, turns on the shop money display and
 * activates the panel. The display turned on here is turned off by the panel's close handler, so
 * the two calls belong together.
 */
#include "shops/DiamondShopButton.h"

#include <stdexcept>

#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "core/ActionLog.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "shops/ShopMoneyDisplay.h"
#include "shops/DiamondShopPanel.h"

void DiamondShopButton::Start() {
    // A panel that is already assigned is kept, and no second one is created.
    if (!diamondShopPanel) {
        GameManager& gm = scene().Require<GameManager>("the diamond shop");
        if (!gm.panelRoot) throw std::logic_error("the diamond shop has no panel root to go under");
        sky::Object& panel = scene().resources().Instantiate(DiamondShopPanel::kTemplate, gm.panelRoot.get());
        diamondShopPanel = panel.GetComponent<DiamondShopPanel>();
        if (!diamondShopPanel) throw std::logic_error("the diamond shop template carries no ThewholetimeshopBG");
    }
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { OnDiamondShopClicked(); });
}

void DiamondShopButton::OnDiamondShopClicked() {
    ActionLog::Record(scene(), "Thewholetimeshop", sky::EventParams{{"open", ""}});
    GameManager& gm = scene().Require<GameManager>("the diamond shop");
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayButtonClick();
    ShowShopMoneyDisplay(gm, true);
    if (diamondShopPanel) diamondShopPanel->object().SetActive(true);
}
