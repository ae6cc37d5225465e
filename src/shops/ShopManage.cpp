/*
 * Brings in the ShopBG panel after start-up and opens it when the button is clicked. Start runs
 * LoadMHI, which waits for the template and passes on to Loaded; that creates the panel under
 * HMIALL, registers its money display and hands its rows to MaininterfaceShop. The game manager's
 * shopmoney is the link between opening and closing: ShopOnclick activates its parent, and
 * ShopBG::TurnoffOnclick deactivates it.
 */
#include "shops/ShopManage.h"

#include <memory>
#include <stdexcept>

#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/RecordPlayerActions.h"
#include "progression/LevelManage.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "presentation/MoneyText.h"
#include "shops/MaininterfaceShop.h"
#include "shops/ShopBG.h"
#include "shops/ShopNames.h"

void ShopManage::Start() {
    vecCcale = object().localScale;
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { ShopOnclick(); });
    // Loading is skipped when shopBG is already set, and with it everything Loaded connects.
    if (!shopBG) StartRoutine("LoadMHI", LoadMHI());
}

sky::Routine ShopManage::LoadMHI() {
    // Shared with the load's callback, which may outlive this routine if the button goes first.
    auto done = std::make_shared<bool>(false);
    // The flag is the only thing the callback changes; Loaded runs from the routine, not from
    // inside the callback.
    scene().resources().LoadAsync(std::string(kShopBGTemplate), [done](std::string_view) { *done = true; });
    while (!*done) co_await sky::WaitSeconds(kLoadPollSeconds);
    Loaded();
}

void ShopManage::Loaded() {
    GameManage& gm = scene().Require<GameManage>("the shop");
    // Checked before anything is created, so a missing root leaves no panel behind and shopBG
    // unset.
    if (!gm.HMIALL) throw std::logic_error("the shop panel has no panel root to go under");
    sky::Object& panel = scene().resources().Instantiate(kShopBGTemplate, gm.HMIALL.get());
    shopBG = &panel;
    auto* bg = panel.GetComponent<ShopBG>();
    if (bg == nullptr) throw std::logic_error("the shop panel template carries no ShopBG");
    // The panel's own money display, which follows the wallet while it is shown.
    if (auto* money = panel.GetComponentInChildren<MoneyText>(/*includeInactive=*/true)) {
        // Stored so that opening and closing can reach the display without searching the panel
        // again.
        gm.shopmoney = &money->object();
        // The lambda keeps a plain pointer to the money text and asks about its parent, the same
        // object that is switched on and off with the shop.
        money->FollowBalance(scene().Require<Wallet>("the wallet"), [money] {
            const sky::Object* parent = money->object().parent();
            return parent != nullptr && parent->ActiveInHierarchy();
        });
    }
    if (scene().Service<MaininterfaceShop>()) {
        MaininterfaceShop& quick = *scene().Service<MaininterfaceShop>();
        // SHOPInit comes last, once the panel and its row container are both assigned.
        quick.shopBG = bg;
        quick.shopcountsAll = bg->planesCounts;
        quick.SHOPInit();
    }
}

void ShopManage::OnPointerDown(const sky::PointerEvent&) { press_.Down(object(), vecCcale); }
void ShopManage::OnPointerUp(const sky::PointerEvent&) { press_.Up(object(), vecCcale); }

void ShopManage::ShopOnclick() {
    RecordPlayerActions::Record(scene(), "Shop", sky::EventParams{{"open", ""}});
    GameManage& gm = scene().Require<GameManage>("the shop");
    if (auto* audio = scene().Service<AudioManage>()) audio->ButtonOnclickisAudio();
    scene().Log("打开商店");
    // Leaves before the money display and the level bar are swapped, so an early click does not
    // change the screen.
    if (!shopBG) return;  // still loading: nothing to open yet
    shopBG->SetActive(true);
    if (gm.shopmoney && gm.shopmoney->parent() != nullptr) gm.shopmoney->parent()->SetActive(true);
    if (auto* levels = scene().Service<LevelManage>()) levels->object().SetActive(false);
}
