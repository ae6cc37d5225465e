// What the game manager and the lower parts of the game ask of the higher ones, wired once the whole
// main screen is built: the standard panels, the first-run airplane, gift boxes, the level, the
// money displays, the progress bar's recount and the runway's flyer count. Each part keeps to its
// own folder; only the scene knows them all.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/GameManage.h"
#include "core/OffLineTime.h"
#include "hangar/AirplaneProgressbar.h"
#include "hangar/Gridmanage.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "core/Wallet.h"
#include "presentation/MoneyText.h"
#include "progression/BOXAds.h"
#include "progression/LevelManage.h"
#include "progression/levelupUser.h"
#include "scene/MainScreen.h"
#include "shops/MaininterfaceShop.h"
#include "shops/ShopAirplaneGird.h"
#include "shops/ShopBG.h"
#include "shops/ShopManage.h"
#include "track/Trackorigin.h"

namespace sky {

namespace {

constexpr std::string_view kShowcaseTemplate = "Prefabs/HMIAll/TexiaoMaxairplane";
constexpr std::string_view kOfflineTemplate = "Prefabs/HMIAll/OffLineTime";
constexpr std::string_view kLevelupTemplate = "Prefabs/HMIAll/levelupUser";
constexpr std::string_view kBoxAdsTemplate = "Prefabs/HMIAll/BoxAds";

// The four standard panels, in this order under the panel root (each later one lies above the
// earlier ones): the showcase, the offline earnings, the level-up reward, the advertisement box
// offer. A panel whose field is set already is kept; a missing template loses only its own panel.
void CreateStandardPanels(GameManage& gm) {
    if (!gm.HMIALL) return;
    Resources& resources = gm.scene().resources();
    const auto make = [&](std::string_view path) -> Object* {
        return resources.HasTemplate(std::string(path)) ? &resources.Instantiate(std::string(path), gm.HMIALL.get())
                                                        : nullptr;
    };
    if (!gm.texiaoMAXairplane)
        if (Object* panel = make(kShowcaseTemplate)) gm.texiaoMAXairplane = panel;
    if (!gm.scene().Service<OffLineTime>())
        if (Object* panel = make(kOfflineTemplate)) gm.scene().Provide(GameManage::PanelComponent<OffLineTime>(*panel));
    if (!gm.scene().Service<::levelupUser>())
        if (Object* panel = make(kLevelupTemplate)) gm.scene().Provide(GameManage::PanelComponent<levelupUser>(*panel));
    if (!gm.scene().Service<BOXAds>())
        if (Object* panel = make(kBoxAdsTemplate)) gm.scene().Provide(GameManage::PanelComponent<BOXAds>(*panel));
}

// The child of the panel root that holds `object`, or null outside the root.
Object* UnderPanelRoot(Object& object, const Object& root) {
    for (Object* o = &object; o != nullptr; o = o->parent())
        if (o->parent() == &root) return o;
    return nullptr;
}

// A panel that opens stands above the panels already open: the advertisement box's offer over the
// speed panel, the offline earnings over the shop, and so on. It moves up only as far as the
// highest of them, so that what stands above every panel stays above, and panels that are not open
// together keep the order they were made in.
void RaiseAboveOpenPanels(GameManage& gm, Object& panel) {
    if (!gm.HMIALL) return;
    Object* const opening = UnderPanelRoot(panel, *gm.HMIALL);
    if (opening == nullptr) return;
    int highest = -1;
    for (std::size_t i = 0; i < gm.openHMIlist.Count(); ++i) {
        Object* const open = gm.openHMIlist[i] != nullptr ? UnderPanelRoot(*gm.openHMIlist[i], *gm.HMIALL) : nullptr;
        if (open == nullptr || open == opening || !open->ActiveInHierarchy()) continue;
        highest = std::max(highest, open->SiblingIndex());
    }
    if (highest > opening->SiblingIndex()) opening->SetSiblingIndex(highest);
}

}  // namespace

void WireGame(Scene& scene, GameManage& gm) {
    gm.createStandardPanels = [&gm] { CreateStandardPanels(gm); };
    gm.panelOpened.AddListener(gm, [&gm](Object& panel) { RaiseAboveOpenPanels(gm, panel); });
    gm.seedFirstAirplane = [&scene] {
        if (auto* hangar = scene.Service<Gridmanage>()) hangar->SeedFirstAirplane();
    };
    gm.boxDrop = [&scene](std::int32_t type, float timessss) {
        if (auto* levels = scene.Service<LevelManage>()) levels->BoxDrop(type, timessss);
    };
    gm.boxDropAds = [&scene] {
        if (auto* levels = scene.Service<LevelManage>()) levels->BoxDrop(true);
    };
    gm.levelEvaluate = [&scene] {
        if (auto* levels = scene.Service<LevelManage>()) levels->TempoConvert();
    };

    if (gm.moneyObj)
        if (auto* display = gm.moneyObj->GetComponent<MoneyText>())
            display->FollowBalance(scene.Require<Wallet>("the wallet"), nullptr, MoneyText::Pulse::OnRolling);
    if (auto* bar = scene.Service<AirplaneProgressbar>())
        gm.airplanesChanged.AddListener(*bar, [bar] { bar->GetAllAirplanetype(); });
    if (auto* runway = scene.Service<Trackorigin>()) {
        runway->flyingCount = [&scene] {
            const Gridmanage* hangar = scene.Service<Gridmanage>();
            return hangar != nullptr ? hangar->FlyingCount() : 0;
        };
        runway->openSlots = [&scene] {
            const Gridmanage* hangar = scene.Service<Gridmanage>();
            return hangar != nullptr ? hangar->openSlots : 0;
        };
    }
    // The new level changes what the shop sells and so what the quick buy offers.
    if (auto* levels = scene.Service<LevelManage>(); levels != nullptr && scene.Service<MaininterfaceShop>() != nullptr)
        levels->levelUp.AddListener(*scene.Service<MaininterfaceShop>(), [&scene] {
            if (auto* quick = scene.Service<MaininterfaceShop>()) quick->GetShopAirplaneattribute();
            if (const ShopManage* shop = scene.Service<ShopManage>(); shop != nullptr && shop->shopBG)
                for (ShopAirplaneGird* row : shop->shopBG->GetComponentsInChildren<ShopAirplaneGird>(true))
                    row->NewUpdate();
        });
}

}  // namespace sky
