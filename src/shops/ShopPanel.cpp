/*
 * Prepares the airplane rows, switches between the two tabs and closes the panel. Awake fills each
 * row through AirplaneCatalogue with the scene's tuning, and Start connects the buttons. The
 * enable and disable hooks keep GameManager informed, so code that shows or hides the panel only
 * has to change its active state.
 */
#include "shops/ShopPanel.h"

#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "platform/scene/Scene.h"
#include "presentation/ShopMoneyBar.h"
#include "core/ActionLog.h"
#include "progression/PlayerLevel.h"
#include "hangar/AirplaneCatalogue.h"
#include "presentation/TabLook.h"
#include "shops/AirplaneShopRow.h"

void ShopPanel::Awake() {
    if (!airplaneRowsRoot) return;
    for (std::size_t i = 0; i < airplaneRowsRoot->childCount(); ++i)
        if (auto* row = airplaneRowsRoot->child(i)->GetComponent<AirplaneShopRow>()) {
            // Levels start at 1 and follow the order of the children: the first child is level 1,
            // the tenth level 10. Reordering the children therefore changes which airplane a row
            // sells.
            row->rowLevel = static_cast<int>(i) + 1;
            AirplaneCatalogue::FillShopRow(*row, TuningOf(scene()));
        }
}

void ShopPanel::Start() {
    if (airplanes) airplanes->onClick.AddListener(*this, [this] { OnAirplanesTabClicked(); });
    if (others) others->onClick.AddListener(*this, [this] { OnUpgradesTabClicked(); });
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { OnCloseClicked(); });
}

void ShopPanel::OnEnable() {
    GameManager::PanelShown(object());
}

void ShopPanel::OnDisable() {
    GameManager::PanelHidden(object());
    // The tab is reset while hiding, so the next opening starts on the airplanes without any work
    // in OnEnable.
    OnAirplanesTab(false);
}

void ShopPanel::SetTab(sky::Button& button, sky::Object& content, bool selected) const {
    tablook::Show(button, content, selected, openImage, offImage, selectedColour, otherColour);
}

void ShopPanel::OnAirplanesTab(bool) {
    // Each tab needs both its button and its content; if either is missing, that tab is left alone
    // and the other is still updated.
    if (airplanes && airplanesContent) SetTab(*airplanes, *airplanesContent, true);
    if (others && upgradesContent) SetTab(*others, *upgradesContent, false);
}

void ShopPanel::OnUpgradesTab(bool) {
    if (others && upgradesContent) SetTab(*others, *upgradesContent, true);
    if (airplanes && airplanesContent) SetTab(*airplanes, *airplanesContent, false);
}

void ShopPanel::OnCloseClicked() {
    ActionLog::Record(scene(), "Shop", sky::EventParams{{"turnoff", ""}});
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayCloseButton();
    if (auto* bar = scene().Service<ShopMoneyBar>()) bar->Show(false);
    if (auto* levels = scene().Service<PlayerLevel>()) levels->object().SetActive(true);
    // Last, because it sets off OnDisable; the bars have already been swapped by then.
    object().SetActive(false);
}
