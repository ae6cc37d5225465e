/*
 * Opens the lucky wheel from its button: Start makes sure there is a panel and binds the click,
 * and a click activates the panel, whose spinning and paying are left to BigDialBG.
 */
#include "boosts/BigDialManage.h"

#include <stdexcept>

#include "boosts/BigDialBG.h"
#include "core/GameManage.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"

void BigDialManage::Start() {
    // A panel that is already set is kept. Otherwise one is created under HMIALL, and a missing
    // root or an unsuitable template throws here, not at the first click.
    if (!bigDialBG) {
        GameManage& gm = scene().Require<GameManage>("the wheel button");
        if (!gm.HMIALL) throw std::logic_error("the wheel's panel has no panel root to go under");
        bigDialBG = scene().resources().Instantiate(kPanelTemplate, gm.HMIALL.get()).GetComponent<BigDialBG>();
        if (!bigDialBG) throw std::logic_error("the wheel's panel template carries no BigDialBG");
    }
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { BigDialOnclick(); });
}

void BigDialManage::BigDialOnclick() {
    if (auto* audio = scene().Service<AudioManage>()) audio->ButtonOnclickisAudio();
    if (bigDialBG) bigDialBG->object().SetActive(true);
    RecordPlayerActions::Record(scene(), "BigDial", sky::EventParams{{"bigDial", "Open"}});
}
