/*
 * Keeps the star text in step with the wallet and opens the exchange panel on a tap. The text is
 * written in one place, the starsChanged listener, so Awake has to subscribe before Start earns
 * zero stars and sets off the first notice. The panel is then reused: a tap activates it and swaps
 * the level bar for the money bar, and StarExchangePanel::OnCloseClicked swaps them back.
 */
#include "shops/StarCounter.h"

#include <stdexcept>

#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "presentation/ShopMoneyBar.h"
#include "progression/PlayerLevel.h"

void StarCounter::Awake() {
    // The counter shows the stars every time the wallet has changed and saved them.
    scene().Require<Wallet>("the wallet").starsChanged.AddListener(*this, [this](const Money& stars) {
        if (starCountText) starCountText->text = stars.Display();
    });
}

void StarCounter::Start() {
    GameManager& gm = scene().Require<GameManager>("the star counter");
    // A panel that is already set is kept, and then panelRoot is not needed.
    if (!exchangePanel) {
        if (!gm.panelRoot) throw std::logic_error("the star exchange has no panel root to go under");
        exchangePanel = &scene().resources().Instantiate(kPanelTemplate, gm.panelRoot.get());
    }
    scene().Require<Wallet>("the wallet").EarnStars(Money());  // shows (and saves) the count
    if (starButton)
        starButton->onClick.AddListener(*this, [this] { OnStarButtonClicked(); });
}

void StarCounter::OnStarButtonClicked() {
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayButtonClick();
    if (exchangePanel) exchangePanel->SetActive(true);
    if (auto* bar = scene().Service<ShopMoneyBar>()) bar->Show(true);
    if (auto* levels = scene().Service<PlayerLevel>()) levels->object().SetActive(false);
}
