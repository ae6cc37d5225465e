/*
 * Keeps the diamond count on screen by listening to the wallet, polls a background load until the
 * diamond-pack panel can be created, and recomputes the time to midnight once a second. Awake has
 * to register the wallet listener before Start makes the zero-diamond call that triggers it. Start
 * also launches both routines, and ShowPacks has no effect until the loading one has filled
 * diamondPackPanel.
 */
#include "shops/DiamondCounter.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "shops/DiamondPackPanel.h"

namespace {

constexpr std::chrono::seconds kDay{24 * 60 * 60};

}  // namespace

void DiamondCounter::Awake() {
    // The counter shows the diamonds every time the wallet has changed and saved them.
    scene().Require<Wallet>("the wallet").diamondsChanged.AddListener(*this, [this](Diamonds diamonds) {
        if (text) text->text = Money::Of(diamonds.count()).Display();
    });
}

void DiamondCounter::Start() {
    if (!diamondPackPanel) StartRoutine("LoadPanel", LoadPanel());
    StartRoutine("MidnightCountdown", MidnightCountdown());
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds());  // shows (and saves) the count
}

sky::Routine DiamondCounter::LoadPanel() {
    // Shared with the load's callback, which may outlive this routine if the counter goes first.
    auto done = std::make_shared<bool>(false);
    scene().resources().LoadAsync(kPanelTemplate, [done](std::string_view) { *done = true; });
    while (!*done) co_await sky::WaitSeconds(kLoadPollSeconds);
    GameManager& gm = scene().Require<GameManager>("the diamond counter");
    if (!gm.panelRoot) throw std::logic_error("the diamond packs have no panel root to go under");
    sky::Object& panel = scene().resources().Instantiate(kPanelTemplate, gm.panelRoot.get());
    diamondPackPanel = panel.GetComponent<DiamondPackPanel>();
    if (!diamondPackPanel) throw std::logic_error("the diamond pack template carries no IAPManage");
    // Registered last, so the button gets its handler only once the panel exists; a throw above
    // leaves it without one.
    if (button) button->onClick.AddListener(*this, [this] { OnCounterClicked(); });
}

void DiamondCounter::OnCounterClicked() {
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayButtonClick();
    ShowPacks();
}

void DiamondCounter::ShowPacks() {
    if (diamondPackPanel) diamondPackPanel->object().SetActive(true);
}

void DiamondCounter::TickMidnightCountdown() {
    const sky::CivilTime now = scene().Require<sky::Clock>("clock").LocalNow();
    const std::chrono::seconds ofDay{now.hour * 3600 + now.minute * 60 + now.second};
    // For clock times from 00:00:00 to 23:59:59 the result stays within 0 to 86399: midnight gives
    // 86400 - 0 - 1 = 86399, and 23:59:59 gives 0.
    untilMidnight = kDay - ofDay - std::chrono::seconds{1};
}

sky::Routine DiamondCounter::MidnightCountdown() {
    for (;;) {
        // Ticks before the first wait, so untilMidnight does not sit at its initial 0 for a
        // second.
        TickMidnightCountdown();
        co_await sky::WaitSeconds(1);
    }
}
