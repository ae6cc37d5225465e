/*
 * Opens the diamond shop from the button on its own object. Start creates the panel once, unless
 * one is already set, and keeps its ThewholetimeshopBG; each tap then activates that same panel.
 * From there the panel runs itself, until its TurnoffOnclick hides it again.
 */
#include "shops/ThewholetimeshopManage.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "shops/ShopMoneyDisplay.h"
#include "shops/ThewholetimeshopBG.h"

void ThewholetimeshopManage::Start() {
    if (!thewholetimeshopBG) {
        GameManage& gm = scene().Require<GameManage>("the diamond shop");
        if (!gm.HMIALL) throw std::logic_error("the diamond shop has no panel root to go under");
        sky::Object& panel = scene().resources().Instantiate(ThewholetimeshopBG::kTemplate, gm.HMIALL.get());
        // The reference is to the component, not the panel object. Checking it here makes a
        // template without one fail at start, not at the first tap.
        thewholetimeshopBG = panel.GetComponent<ThewholetimeshopBG>();
        if (!thewholetimeshopBG) throw std::logic_error("the diamond shop template carries no ThewholetimeshopBG");
    }
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { ThewholetimeshopOnclick(); });
}

void ThewholetimeshopManage::ThewholetimeshopOnclick() {
    RecordPlayerActions::Record(scene(), "Thewholetimeshop", sky::EventParams{{"open", ""}});
    GameManage& gm = scene().Require<GameManage>("the diamond shop");
    if (auto* audio = scene().Service<AudioManage>()) audio->ButtonOnclickisAudio();
    // The money display stays on while the shop is open; ThewholetimeshopBG::TurnoffOnclick
    // switches it off.
    ShowShopMoneyDisplay(gm, true);
    if (thewholetimeshopBG) thewholetimeshopBG->object().SetActive(true);
}
