/*
 * Numbers and fills the airplane rows in Awake, wires the three buttons in Start, then reacts to
 * being shown, hidden and clicked. Both tab handlers go through SetTab, which hands the look of a
 * button and its content to tablook::Show. Closing ends by deactivating the panel's own object,
 * and OnDisable then does the cleanup.
 */
#include "shops/ShopBG.h"

#include "core/GameManage.h"
#include "platform/scene/Scene.h"
#include "core/RecordPlayerActions.h"
#include "progression/LevelManage.h"
#include "hangar/ResourcesAirplane.h"
#include "presentation/TabLook.h"
#include "shops/ShopAirplaneGird.h"

void ShopBG::Awake() {
    if (!planesCounts) return;
    for (std::size_t i = 0; i < planesCounts->childCount(); ++i)
        if (auto* row = planesCounts->child(i)->GetComponent<ShopAirplaneGird>()) {
            // The number follows the child's position: index 2 gets gridnumber 3. A child without
            // a ShopAirplaneGird is skipped but still uses up its number. It is set before
            // GetShopAirplane receives the row.
            row->gridnumber = static_cast<int>(i) + 1;
            ResourcesAirplane::GetShopAirplane(*row);
        }
}

void ShopBG::Start() {
    if (airplanes) airplanes->onClick.AddListener(*this, [this] { OnclickButtonAirplanes1(); });
    if (others) others->onClick.AddListener(*this, [this] { OnclickButtonOthers1(); });
    if (turnoffOnclick) turnoffOnclick->onClick.AddListener(*this, [this] { TurnoffOnclick(); });
}

void ShopBG::OnEnable() {
    GameManage::PanelShown(object());
}

void ShopBG::OnDisable() {
    GameManage::PanelHidden(object());
    OnclickButtonAirplanes(false);
}

void ShopBG::SetTab(sky::Button& button, sky::Object& content, bool selected) const {
    tablook::Show(button, content, selected, openImage, offImage, colorstring, colorstring2);
}

void ShopBG::OnclickButtonAirplanes(bool) {
    if (airplanes && shopairplane) SetTab(*airplanes, *shopairplane, true);
    if (others && shopother) SetTab(*others, *shopother, false);
}

void ShopBG::OnclickButtonOthers(bool) {
    if (others && shopother) SetTab(*others, *shopother, true);
    if (airplanes && shopairplane) SetTab(*airplanes, *shopairplane, false);
}

void ShopBG::TurnoffOnclick() {
    RecordPlayerActions::Record(scene(), "Shop", sky::EventParams{{"turnoff", ""}});
    GameManage& gm = scene().Require<GameManage>("the shop");
    if (auto* audio = scene().Service<AudioManage>()) audio->TurnoffButtonAudio();
    // Switches off the parent, not the display itself; ShopManage's balance check looks at that
    // same parent.
    if (gm.shopmoney && gm.shopmoney->parent() != nullptr) gm.shopmoney->parent()->SetActive(false);
    if (auto* levels = scene().Service<LevelManage>()) levels->object().SetActive(true);
    object().SetActive(false);
}
