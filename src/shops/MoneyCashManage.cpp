/*
 * Shows the star count and opens the star exchange. Awake subscribes to the wallet first, so the
 * zero grant in Start already fills the label.
 */
#include "shops/MoneyCashManage.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "core/Wallet.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "progression/LevelManage.h"

void MoneyCashManage::Awake() {
    // The counter shows the stars every time the wallet has changed and saved them.
    scene().Require<Wallet>("the wallet").starsChanged.AddListener(*this, [this](const Money& stars) {
        if (starcount) starcount->text = stars.Display();
    });
}

void MoneyCashManage::Start() {
    GameManage& gm = scene().Require<GameManage>("the star counter");
    // An exchange panel that is already assigned is kept; otherwise one is created, and that needs
    // the panel root.
    if (!moneycashBG) {
        if (!gm.HMIALL) throw std::logic_error("the star exchange has no panel root to go under");
        moneycashBG = &scene().resources().Instantiate(kPanelTemplate, gm.HMIALL.get());
    }
    scene().Require<Wallet>("the wallet").EarnStars(Money());  // shows (and saves) the count
    if (starbutton)
        starbutton->onClick.AddListener(*this, [this] { StarbuttonOnclick(); });
}

void MoneyCashManage::StarbuttonOnclick() {
    GameManage& gm = scene().Require<GameManage>("the star counter");
    if (auto* audio = scene().Service<AudioManage>()) audio->ButtonOnclickisAudio();
    if (moneycashBG) moneycashBG->SetActive(true);
    // Switches on the parent of shopmoney, not shopmoney itself, so its own active state is left
    // as it was.
    if (gm.shopmoney && gm.shopmoney->parent() != nullptr) gm.shopmoney->parent()->SetActive(true);
    // The level view is hidden while the exchange opens; without a LevelManage service this step
    // is skipped.
    if (auto* levels = scene().Service<LevelManage>()) levels->object().SetActive(false);
}
