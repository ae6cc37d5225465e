#include "hangar/HangarNames.h"
#include "hangar/AirplaneCatalogue.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "track/Airplane.h"

namespace sky {

namespace {

constexpr Vec2 kAirplaneSize{84, 84};
constexpr int kAirplaneColliderGroup = 1;

TrailRenderer& Trail(Scene& scene, Object& airplane, std::string name, float width, Color colour) {
    // At the tail of the smallest airplane, inside the larger ones: trails draw beneath airplanes,
    // so the body covers the start of the trail.
    Object& o = kit::Place(scene, airplane, std::move(name), {0, -20}, {4, 4});
    TrailRenderer& trail = o.AddComponent<TrailRenderer>();
    trail.startWidth = width;
    trail.endWidth = 2;
    trail.startColor = colour;
    trail.endColor = Color{colour.r, colour.g, colour.b, 0};
    trail.time = 0.4f;
    o.SetActive(false);  // the flight shows them
    return trail;
}

}  // namespace

// One airplane, as the slots, the merge, the gift boxes and the shops create it. Its level goes into
// Airplane before the airplane starts, and the catalogue paints it then.
void RegisterAirplaneTemplate(Scene& scene) {
    scene.resources().RegisterTemplate(std::string(kAirplaneTemplate), [&scene](Object& root) {
        root.SetTag(std::string(kAirplaneTag));
        root.sizeDelta = {100, 100};
        // The shadow first, so that it draws under the airplane.
        Object& shadow = kit::Place(scene, root, "airplaneShadow", {0, 0}, kAirplaneSize);
        kit::Picture(shadow, "");
        shadow.SetActive(false);

        Object& airplaneObject = kit::Place(scene, root, "airplaneOneself", {0, 0}, kAirplaneSize);
        // Parked airplanes never catch the pointer: presses and drops over a slot hit the slot.
        kit::Picture(airplaneObject, "");
        airplaneObject.AddComponent<Button>();
        airplaneObject.AddComponent<Airplane>().fillFromCatalogue = &AirplaneCatalogue::FillAirplane;
        // Flight track: touches the finish line; 60 units across, wide enough that even a boosted
        // airplane on the fastest lap cannot pass the line between two frames. Airplanes pass through
        // each other: nothing listens for that.
        airplaneObject.AddComponent<CircleCollider2D>(30.0f).group = kAirplaneColliderGroup;
        Trail(scene, airplaneObject, "tuoweishader1", 10, Color{1, 1, 1, 0.7f});
        Trail(scene, airplaneObject, "tuoweishader2", 18, Color::White());
        // The level, in the slot's corner over the airplane or the print it leaves while flying, so
        // that a glance finds the pairs that merge. The slot writes the number.
        Object& level = kit::Place(scene, root, std::string(kAirplaneLevelBadge), {-30, 33}, {40, 30});
        kit::Picture(level, "ui/level_badge");
        Text& number = kit::Label(level, "", 17);
        number.bold = true;
        number.outline = Text::Outline{Color::Bytes(16, 30, 84), 1.5f};
        level.SetActive(false);  // until it has a level
    });
}

}  // namespace sky
