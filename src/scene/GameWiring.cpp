// What the game manager and the lower parts of the game ask of the higher ones, wired once the whole
// main screen is built: the standard panels, the first-run airplane, gift boxes, the level, the
// money displays, the progress bar's recount and the runway's flyer count. Each part keeps to its
// own folder; only the scene knows them all.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "hangar/NewAirplaneShowcase.h"
#include "core/OfflineEarningsPanel.h"
#include "hangar/MaxLevelProgressBar.h"
#include "hangar/HangarSlots.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "core/Wallet.h"
#include "presentation/RollingMoneyCounter.h"
#include "progression/AdBoxPanel.h"
#include "progression/PlayerLevel.h"
#include "progression/LevelUpReward.h"
#include "scene/MainScreen.h"
#include "shops/QuickBuyButton.h"
#include "shops/AirplaneShopRow.h"
#include "shops/ShopPanel.h"
#include "shops/ShopButton.h"
#include "track/RunwayOrigin.h"

namespace sky {

namespace {

constexpr std::string_view kShowcaseTemplate = "Prefabs/HMIAll/TexiaoMaxairplane";
constexpr std::string_view kOfflineTemplate = "Prefabs/HMIAll/OffLineTime";
constexpr std::string_view kLevelupTemplate = "Prefabs/HMIAll/levelupUser";
constexpr std::string_view kBoxAdsTemplate = "Prefabs/HMIAll/BoxAds";

// The four standard panels, in this order under the panel root (each later one lies above the
// earlier ones): the showcase, the offline earnings, the level-up reward, the advertisement box
// offer. A panel whose field is set already is kept; a missing template loses only its own panel.
void CreateStandardPanels(GameManager& gm) {
    if (!gm.panelRoot) return;
    Resources& resources = gm.scene().resources();
    const auto make = [&](std::string_view path) -> Object* {
        return resources.HasTemplate(std::string(path)) ? &resources.Instantiate(std::string(path), gm.panelRoot.get())
                                                        : nullptr;
    };
    if (!gm.scene().Service<NewAirplaneShowcase>())
        if (Object* panel = make(kShowcaseTemplate)) gm.scene().Provide(GameManager::PanelComponent<NewAirplaneShowcase>(*panel));
    if (!gm.scene().Service<OfflineEarningsPanel>())
        if (Object* panel = make(kOfflineTemplate)) gm.scene().Provide(GameManager::PanelComponent<OfflineEarningsPanel>(*panel));
    if (!gm.scene().Service<::LevelUpReward>())
        if (Object* panel = make(kLevelupTemplate)) gm.scene().Provide(GameManager::PanelComponent<LevelUpReward>(*panel));
    if (!gm.scene().Service<AdBoxPanel>())
        if (Object* panel = make(kBoxAdsTemplate)) gm.scene().Provide(GameManager::PanelComponent<AdBoxPanel>(*panel));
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
void RaiseAboveOpenPanels(GameManager& gm, Object& panel) {
    if (!gm.panelRoot) return;
    Object* const opening = UnderPanelRoot(panel, *gm.panelRoot);
    if (opening == nullptr) return;
    int highest = -1;
    for (std::size_t i = 0; i < gm.celebrationQueue.Count(); ++i) {
        Object* const open = gm.celebrationQueue[i] != nullptr ? UnderPanelRoot(*gm.celebrationQueue[i], *gm.panelRoot) : nullptr;
        if (open == nullptr || open == opening || !open->ActiveInHierarchy()) continue;
        highest = std::max(highest, open->SiblingIndex());
    }
    if (highest > opening->SiblingIndex()) opening->SetSiblingIndex(highest);
}

}  // namespace

void WireGame(Scene& scene, GameManager& gm) {
    gm.createStandardPanels = [&gm] { CreateStandardPanels(gm); };
    gm.panelOpened.AddListener(gm, [&gm](Object& panel) { RaiseAboveOpenPanels(gm, panel); });
    gm.seedFirstAirplane = [&scene] {
        if (auto* hangar = scene.Service<HangarSlots>()) hangar->SeedFirstAirplane();
    };
    gm.boxDrop = [&scene](std::int32_t type, float fallSeconds) {
        if (auto* levels = scene.Service<PlayerLevel>()) levels->DropAirplaneBox(type, fallSeconds);
    };
    gm.boxDropAds = [&scene] {
        if (auto* levels = scene.Service<PlayerLevel>()) levels->DropAirplaneBox(true);
    };
    gm.levelEvaluate = [&scene] {
        if (auto* levels = scene.Service<PlayerLevel>()) levels->ProgressText();
    };

    if (auto* display = scene.Service<RollingMoneyCounter>())
        display->FollowBalance(scene.Require<Wallet>("the wallet"), nullptr, RollingMoneyCounter::Pulse::OnRolling);
    if (auto* bar = scene.Service<MaxLevelProgressBar>())
        gm.airplanesChanged.AddListener(*bar, [bar] { bar->RecountWeights(); });
    if (auto* runway = scene.Service<RunwayOrigin>()) {
        runway->flyingCount = [&scene] {
            const HangarSlots* hangar = scene.Service<HangarSlots>();
            return hangar != nullptr ? hangar->FlyingCount() : 0;
        };
        runway->openSlots = [&scene] {
            const HangarSlots* hangar = scene.Service<HangarSlots>();
            return hangar != nullptr ? hangar->openSlots : 0;
        };
    }
    // The new level changes what the shop sells and so what the quick buy offers.
    if (auto* levels = scene.Service<PlayerLevel>(); levels != nullptr && scene.Service<QuickBuyButton>() != nullptr)
        levels->levelUp.AddListener(*scene.Service<QuickBuyButton>(), [&scene] {
            if (auto* quick = scene.Service<QuickBuyButton>()) quick->RefreshOffer();
            if (const ShopButton* shop = scene.Service<ShopButton>(); shop != nullptr && shop->shopPanel)
                for (AirplaneShopRow* row : shop->shopPanel->GetComponentsInChildren<AirplaneShopRow>(true))
                    row->Refresh();
        });
}

}  // namespace sky
