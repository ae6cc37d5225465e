// The reward flights' templates: the diamond flight "Prefabs/Texiao/SpecialEffect" (six diamonds in
// an arc over the middle of the screen), the coin flight "Prefabs/Texiao/SpecialEffect2" and the
// sparkle "Prefabs/Texiao/EffectUnitPartSym" that both leave where an item lands. And the flourishes:
// the gift box's flash, a new slot's sparkle, the rays on the showcase and the level-up panel, and
// every panel's opening.
#include <string>

#include "core/GameManager.h"
#include "core/OfflineEarnings.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarSlots.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "presentation/Flash.h"
#include "presentation/PanelPop.h"
#include "presentation/DiamondFlight.h"
#include "presentation/CoinFlight.h"
#include "presentation/FlightItem.h"
#include "presentation/TurningRays.h"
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
    scene.resources().RegisterTemplate(DiamondFlight::kTemplate, [&scene](Object& root) {
        root.sizeDelta = {0, 0};
        DiamondFlight& effect = root.AddComponent<DiamondFlight>();
        effect.diamondSprite = "ui/diamond";
        effect.coinSprite = "ui/coin";
        effect.diamondPicture = scene.Find(kJewelIcon);
        effect.starPicture = scene.Find(kStarIcon);
        for (int i = 0; i < kDiamondItems; ++i) {
            // A gentle arc: the middle items a little higher.
            const float x = (static_cast<float>(i) - (kDiamondItems - 1) / 2.0f) * kItemStep;
            const float y = 260 - 0.0008f * x * x;
            Object& item = kit::Place(scene, root, "SpecialEffectItem" + std::to_string(i + 1), {x, y}, kItemSize);
            kit::Picture(item, "ui/diamond");
            item.AddComponent<FlightItem>();
            item.SetActive(false);
            effect.itemsRoot.emplace_back(&item);
        }
        // Stored shown: its own start hides it until its owner shows it.
    });
}

void RegisterCoinFlight(Scene& scene) {
    scene.resources().RegisterTemplate(CoinFlight::kTemplate, [](Object& root) {
        root.sizeDelta = {64, 64};
        kit::Picture(root, "ui/coin");
        root.AddComponent<CoinFlight>();
    });
}

void RegisterSparkle(Scene& scene) {
    scene.resources().RegisterTemplate(FlightItem::kSparkleTemplate, [](Object& root) {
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

// A one-shot flash of `sprite`, 150 x 150, growing from `from` to `to` of its size as it fades out
// over `seconds`, with `sparks` sparks of `spark` colour flying out meanwhile (none for 0).
void RegisterFlash(Scene& scene, const char* path, const char* sprite, double seconds, float from, float to, int sparks,
                   Color spark) {
    scene.resources().RegisterTemplate(path, [=](Object& root) {
        root.sizeDelta = {150, 150};
        kit::Picture(root, sprite);
        if (sparks > 0) {
            ParticleSystem& burst = root.AddComponent<ParticleSystem>();
            burst.startColor = spark;
            burst.count = sparks;
            burst.speed = 170;
            burst.startSize = 14;
            burst.duration = static_cast<float>(seconds);
        }
        Flash& flash = root.AddComponent<Flash>();
        flash.seconds = seconds;
        flash.from = from;
        flash.to = to;
    });
}

// The rays' picture is painted at the size they are shown: drawn one to one, never scaled or faded,
// it costs the software renderer one plain blend a frame (a fading copy of it would cost about four
// times as much, a scaled one a new copy at every size).
constexpr float kRaysSize = 360;

}  // namespace

Object& AddRays(Scene& scene, Object& parent, const std::string& name, Vec2 at) {
    Object& rays = kit::Place(scene, parent, name, at, {kRaysSize, kRaysSize});
    kit::Picture(rays, "ui/rays");
    rays.AddComponent<TurningRays>();
    return rays;
}

void RegisterEffectTemplates(Scene& scene) {
    RegisterDiamondFlight(scene);
    RegisterCoinFlight(scene);
    RegisterSparkle(scene);
    // A white flash bursting out of an opening gift box, over the airplane that appears.
    RegisterFlash(scene, Flash::kBoxTemplate, "ui/flash", 0.3, 0.4f, 1.6f, 0, Color::White());
    // A ring of light widening over a slot that has just opened, with a few sparks: gone within half
    // a second.
    RegisterFlash(scene, Flash::kNewSlotTemplate, "ui/ring", 0.45, 0.5f, 1.5f, 14, Color::Bytes(255, 196, 50));
}

void BuildRewardEffects(Scene& scene, GameManager& gm) {
    RegisterEffectTemplates(scene);
    // Every panel fades its backdrop in and rises into place as it opens.
    gm.panelOpened.AddListener(gm, [](Object& panel) { PanelPop::Play(panel); });
    // A coin flies to the money counter from the slot of every airplane that earned while away.
    OfflineEarnings& offline = scene.Require<OfflineEarnings>("the offline earnings");
    offline.collected.AddListener(offline, [&scene] {
        if (!scene.Service<HangarSlots>()) return;
        for (const auto& grid : scene.Service<HangarSlots>()->slotList)
            if (grid && grid->inFlight && grid->object().ActiveInHierarchy())
                CoinFlight::Create(scene, grid->object().WorldPosition());
    });
}

}  // namespace sky
