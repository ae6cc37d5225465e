/*
 * Loads the shop panel template in the background, builds the panel once and opens it on a click.
 * Start launches LoadPanel, which polls until the load reports back and then calls Loaded to
 * instantiate the panel and connect it to the wallet and the quick buy. Until Loaded has set
 * shopPanel, OnShopClicked has nothing to open.
 */
#include "shops/ShopButton.h"

#include <memory>
#include <stdexcept>

#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "core/ActionLog.h"
#include "progression/PlayerLevel.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "presentation/RollingMoneyCounter.h"
#include "presentation/ShopMoneyBar.h"
#include "shops/QuickBuyButton.h"
#include "shops/ShopPanel.h"
#include "shops/ShopNames.h"

void ShopButton::Start() {
    // Taken before any press changes the scale; both pointer handlers pass it to press_ as the
    // size to work from.
    restScale = object().localScale;
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { OnShopClicked(); });
    // A panel that is already assigned is used as it stands: no load runs, so the wiring in Loaded
    // is not done for it either.
    if (!shopPanel) StartRoutine("LoadPanel", LoadPanel());
}

sky::Routine ShopButton::LoadPanel() {
    // Shared with the load's callback, which may outlive this routine if the button goes first.
    auto done = std::make_shared<bool>(false);
    // The callback holds its own share of the flag and touches nothing of the button. The loop
    // below looks at the flag every 0.1 s, so the panel appears slightly after the load ends.
    scene().resources().LoadAsync(std::string(kShopPanelTemplate), [done](std::string_view) { *done = true; });
    while (!*done) co_await sky::WaitSeconds(kLoadPollSeconds);
    Loaded();
}

void ShopButton::Loaded() {
    GameManager& gm = scene().Require<GameManager>("the shop");
    if (!gm.panelRoot) throw std::logic_error("the shop panel has no panel root to go under");
    sky::Object& panel = scene().resources().Instantiate(kShopPanelTemplate, gm.panelRoot.get());
    // From here on a click can open the panel.
    shopPanel = &panel;
    auto* bg = panel.GetComponent<ShopPanel>();
    if (bg == nullptr) throw std::logic_error("the shop panel template carries no ShopBG");
    // The panel's own money display, which follows the wallet while it is shown.
    if (auto* bar = panel.GetComponentInChildren<ShopMoneyBar>(/*includeInactive=*/true)) scene().Provide(*bar);
    if (auto* money = panel.GetComponentInChildren<RollingMoneyCounter>(/*includeInactive=*/true)) {
        // The check is on the display's parent, so the display counts as shown only while that
        // parent and everything above it are active.
        money->FollowBalance(scene().Require<Wallet>("the wallet"), [money] {
            const sky::Object* parent = money->object().parent();
            return parent != nullptr && parent->ActiveInHierarchy();
        });
    }
    if (scene().Service<QuickBuyButton>()) {
        QuickBuyButton& quick = *scene().Service<QuickBuyButton>();
        // Both references are in place before FindShop runs.
        quick.shopPanel = bg;
        quick.shopRows = bg->airplaneRowsRoot;
        quick.FindShop();
    }
}

void ShopButton::OnPointerDown(const sky::PointerEvent&) { press_.Down(object(), restScale); }
void ShopButton::OnPointerUp(const sky::PointerEvent&) { press_.Up(object(), restScale); }

void ShopButton::OnShopClicked() {
    ActionLog::Record(scene(), "Shop", sky::EventParams{{"open", ""}});
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayButtonClick();
    scene().Log("打开商店");
    // The click is already logged and its sound played. Returning here also leaves the level bar
    // visible, since no panel would cover for it.
    if (!shopPanel) return;  // still loading: nothing to open yet
    shopPanel->SetActive(true);
    if (auto* bar = scene().Service<ShopMoneyBar>()) bar->Show(true);
    if (auto* levels = scene().Service<PlayerLevel>()) levels->object().SetActive(false);
}
