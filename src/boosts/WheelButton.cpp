/*
 * Start settles which panel the button uses and hooks up the click; a click then only activates
 * that panel, whose own enable code does the rest.
 */
#include "boosts/WheelButton.h"

#include <stdexcept>

#include "boosts/WheelPanel.h"
#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "core/ActionLog.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"

void WheelButton::Start() {
    // A panel set in the scene is kept. Otherwise one is created, and a missing root or component
    // throws here rather than leaving a button that opens nothing.
    if (!wheelPanel) {
        GameManager& gm = scene().Require<GameManager>("the wheel button");
        if (!gm.panelRoot) throw std::logic_error("the wheel's panel has no panel root to go under");
        wheelPanel = scene().resources().Instantiate(kPanelTemplate, gm.panelRoot.get()).GetComponent<WheelPanel>();
        if (!wheelPanel) throw std::logic_error("the wheel's panel template carries no BigDialBG");
    }
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { OnWheelButtonClicked(); });
}

void WheelButton::OnWheelButtonClicked() {
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayButtonClick();
    if (wheelPanel) wheelPanel->object().SetActive(true);
    ActionLog::Record(scene(), "BigDial", sky::EventParams{{"bigDial", "Open"}});
}
