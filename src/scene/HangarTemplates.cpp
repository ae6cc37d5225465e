/*
 * Registers, by path, the recipes for objects the hangar needs later: the airplane, the
 * new-airplane showcase and two particle bursts. A recipe is a lambda that gets a bare root object
 * and furnishes it with components and children. BuildHangar runs the registration before it lays
 * out the slots, so the paths are known by the time a slot exists.
 */
#include "hangar/HangarNames.h"
#include "hangar/NewAirplaneShowcase.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

// The lambda outlives this call, so it copies colour, count and speed, and the path is copied into
// a string.
void RegisterBurst(Scene& scene, std::string_view path, Color colour, int count, float speed) {
    scene.resources().RegisterTemplate(std::string(path), [colour, count, speed](Object& root) {
        root.sizeDelta = {0, 0};
        ParticleSystem& burst = root.AddComponent<ParticleSystem>();
        burst.startColor = colour;
        burst.count = count;
        burst.speed = speed;
        // The lifetime follows the burst's own duration plus a tenth of a second, so the object
        // goes after its particles have had their time.
        root.AddComponent<kit::RemoveAfter>().seconds = burst.duration + 0.1;
    });
}

void RegisterShowcase(Scene& scene) {
    scene.resources().RegisterTemplate("Prefabs/HMIAll/TexiaoMaxairplane", [&scene](Object& root) {
        // Opposite corner anchors with a zero size delta make the root cover its parent, whatever
        // its size.
        root.anchorMin = {0, 0};
        root.anchorMax = {1, 1};
        root.sizeDelta = {0, 0};
        // The dark backdrop keeps touches off the screen behind.
        kit::Picture(root, "", Color::Bytes(0, 0, 0, 170), true);
        NewAirplaneShowcase& showcase = root.AddComponent<NewAirplaneShowcase>();

        Object& panel = kit::Place(scene, root, "MaxairplanePanel", {0, 10}, {540, 680});
        kit::Picture(panel, "ui/panel");
        kit::Caption(kit::Place(scene, panel, "MaxairplaneTitle", {0, 280}, {500, 60}), TextId::NewAirplaneTitle, 40,
                   Color::Bytes(210, 110, 20))
            .bold = true;
        // Rays, glow and picture share the centre {0, 120}; creation order puts the airplane in
        // front.
        AddRays(scene, panel, "MaxairplaneRays", {0, 120});
        Object& glow = kit::Place(scene, panel, "MaxairplaneGlow", {0, 120}, {300, 300});
        kit::Picture(glow, "ui/glow");
        Object& picture = kit::Place(scene, panel, "MaxairplaneImage", {0, 120}, {220, 220});
        showcase.airplaneImage = &kit::Picture(picture, "");
        showcase.speed = &kit::Label(kit::Place(scene, panel, "MaxairplaneSpeed", {0, -30}, {400, 50}), "", 34,
                                  Color::Bytes(50, 50, 70));
        kit::Caption(kit::Place(scene, panel, "MaxairplaneNextText", {-60, -120}, {160, 40}), TextId::NewAirplaneNext, 26,
                   Color::Bytes(90, 90, 110));
        showcase.nextSilhouetteImage = &kit::Picture(kit::Place(scene, panel, "MaxairplaneNext", {50, -120}, {90, 90}), "");

        // The button keeps clear of the panel's frame below it.
        Object& close = kit::Place(scene, panel, "MaxairplaneOnclick", {0, -240}, {220, 80});
        // Reaches from -280 to -200, while the panel ends at -340: 60 units stay free.
        kit::Picture(close, "ui/button_green", Color::White(), true);
        showcase.closeButton = &close.AddComponent<Button>();
        kit::Caption(kit::Stretch(scene, close, "MaxairplaneOnclickText"), TextId::Ok, 32);
        root.SetActive(false);  // shown from the celebration queue
    });
}

}  // namespace

void RegisterHangarTemplates(Scene& scene) {
    RegisterAirplaneTemplate(scene);
    RegisterShowcase(scene);
    RegisterBurst(scene, kRecycleEffectTemplate, Color::Bytes(255, 209, 51), 16, 260);
    // RegisterTrackTemplates must run after this, as its burst takes over the same path.
    RegisterBurst(scene, kMergeEffectTemplate, Color::Bytes(255, 255, 200), 20, 200);
}

}  // namespace sky
