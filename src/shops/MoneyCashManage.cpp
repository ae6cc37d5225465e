/*
 * Wires the star counter's text to the game manager's star announcements when it wakes, and
 * prepares the exchange panel when it starts. Subscribing comes first so that the SetmoneyCashStar
 * call in Start already finds a listener and fills in the first figure.
 */
#include "shops/MoneyCashManage.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "progression/LevelManage.h"

void MoneyCashManage::Awake() {
    // The counter shows the stars every time the game manager has changed and saved them.
    GameManage::Instance("the star counter").starsShown.AddListener(*this, [this](const std::string& stars) {
        if (starcount) starcount->text = stars;
    });
}

void MoneyCashManage::Start() {
    GameManage& gm = GameManage::Instance("the star counter");
    // A panel that is already set is kept, so a second one is never created over it.
    if (!moneycashBG) {
        if (!gm.HMIALL) throw std::logic_error("the star exchange has no panel root to go under");
        moneycashBG = &scene().resources().Instantiate(kPanelTemplate, gm.HMIALL.get());
    }
    gm.SetmoneyCashStar("0");
    if (starbutton)
        starbutton->onClick.AddListener(*this, [this] { StarbuttonOnclick(); });
}

void MoneyCashManage::StarbuttonOnclick() {
    GameManage& gm = GameManage::Instance("the star counter");
    if (gm.audioManage) gm.audioManage->ButtonOnclickisAudio();
    if (moneycashBG) moneycashBG->SetActive(true);
    // The display's parent is switched, not the display itself; the exchange's close button
    // switches the same two objects back.
    if (gm.shopmoney && gm.shopmoney->parent() != nullptr) gm.shopmoney->parent()->SetActive(true);
    if (gm.levelManage) gm.levelManage->object().SetActive(false);
}
