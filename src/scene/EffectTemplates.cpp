// The reward flights' templates: the diamond flight "Prefabs/Texiao/SpecialEffect" (six diamonds in
// an arc over the middle of the screen), the coin flight "Prefabs/Texiao/SpecialEffect2" and the
// sparkle "Prefabs/Texiao/EffectUnitPartSym" that both leave where an item lands.
#include <string>

#include "core/GameManage.h"
#include "hangar/AirplaneGrid.h"
#include "hangar/Gridmanage.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "presentation/SpecialEffect.h"
#include "presentation/SpecialEffect2.h"
#include "presentation/SpecialEffectUnit.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

// Where the flights land: the icons of the top bar's diamond and star counters.
constexpr std::string_view kJewelIcon = "Canvas/BG/TopBar/JewelCounter/jewelimage";
constexpr std::string_view kStarIcon = "Canvas/BG/TopBar/StarCounter/starimage";
constexpr int kDiamondItems = 6;
constexpr float kItemStep = 92;
constexpr Vec2 kItemSize{72, 72};

void RegisterDiamondFlight(Scene& scene) {
    scene.resources().RegisterTemplate(SpecialEffect::kTemplate, [&scene](Object& root) {
        root.sizeDelta = {0, 0};
        SpecialEffect& effect = root.AddComponent<SpecialEffect>();
        effect.zuanshi = "ui/diamond";
        effect.jinbi = "ui/coin";
        effect.jewelimage = scene.Find(kJewelIcon);
        effect.starimage = scene.Find(kStarIcon);
        for (int i = 0; i < kDiamondItems; ++i) {
            // A gentle arc: the middle items a little higher.
            const float x = (static_cast<float>(i) - (kDiamondItems - 1) / 2.0f) * kItemStep;
            const float y = 260 - 0.0008f * x * x;
            Object& item = kit::Place(scene, root, "SpecialEffectItem" + std::to_string(i + 1), {x, y}, kItemSize);
            kit::Picture(item, "ui/diamond");
            item.AddComponent<SpecialEffectUnit>();
            item.SetActive(false);
            effect.imagetrans.emplace_back(&item);
        }
        // Stored shown: its own start hides it until its owner shows it.
    });
}

void RegisterCoinFlight(Scene& scene) {
    scene.resources().RegisterTemplate(SpecialEffect2::kTemplate, [](Object& root) {
        root.sizeDelta = {64, 64};
        kit::Picture(root, "ui/coin");
        root.AddComponent<SpecialEffect2>();
    });
}

void RegisterSparkle(Scene& scene) {
    scene.resources().RegisterTemplate(SpecialEffectUnit::kSparkleTemplate, [](Object& root) {
        root.sizeDelta = {0, 0};
        ParticleSystem& sparks = root.AddComponent<ParticleSystem>();
        sparks.startColor = Color::Bytes(255, 244, 170);
        sparks.count = 10;
        sparks.speed = 140;
        sparks.startSize = 10;
        sparks.duration = 0.5f;
        root.AddComponent<kit::RemoveAfter>().seconds = sparks.duration + 0.1;
    });
}

}  // namespace

void RegisterEffectTemplates(Scene& scene) {
    RegisterDiamondFlight(scene);
    RegisterCoinFlight(scene);
    RegisterSparkle(scene);
}

void BuildRewardEffects(Scene& scene, GameManage& gm) {
    RegisterEffectTemplates(scene);
    // A coin flies to the money counter from the slot of every airplane that earned while away.
    gm.offlineCollected.AddListener(gm, [&gm] {
        if (!gm.girdmanage) return;
        for (const auto& grid : gm.girdmanage->airplaneGrids)
            if (grid && grid->moveBeing && grid->object().ActiveInHierarchy())
                SpecialEffect2::Create(gm.scene(), grid->object().WorldPosition());
    });
}

}  // namespace sky
