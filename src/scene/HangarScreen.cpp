#include <string>

#include "core/GameManager.h"
#include "hangar/MergeHintFrame.h"
#include "hangar/AirplaneDrag.h"
#include "hangar/HangarSlot.h"
#include "hangar/MaxLevelProgressBar.h"
#include "hangar/HangarSlots.h"
#include "hangar/HangarNames.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

// The hangar fills the lower half of the screen, under the track: 4 columns of 5 rows of slots, on
// a floor that runs from the track down under the dock.
constexpr Vec2 kHangarCentre{0, -258};
constexpr Vec2 kFloorCentre{0, -274};
constexpr Vec2 kFloorSize{720, 572};
constexpr float kFloorEdge = 11;  // the hazard stripe along its top
constexpr Vec2 kDockCentre{0, -582};
constexpr Vec2 kDockSize{720, 116};
constexpr Vec2 kHangarSize{720, 540};
constexpr int kColumns = 4;
constexpr float kColumnStep = 170;
constexpr float kRowStep = 103;
constexpr Vec2 kSlotSize{100, 100};

// Slot i (0-based, list order) sits at column i % 4 of row i / 4, from the top left.
Vec2 SlotPosition(int i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    return {(static_cast<float>(column) - 1.5f) * kColumnStep, 2.0f * kRowStep - static_cast<float>(row) * kRowStep};
}

// What a slot looks like while it is still locked: a dim tile with a padlock, under the slot itself.
void BuildLockTile(Scene& scene, Object& locks, int i) {
    Object& tile = kit::Place(scene, locks, "GridLock" + std::to_string(i + 1), SlotPosition(i), kSlotSize);
    kit::Picture(tile, "ui/slot", Color::Bytes(110, 110, 130, 200));
    kit::Picture(kit::Place(scene, tile, "lock", {0, 0}, {48, 48}), "ui/lock");
}

HangarSlot& BuildSlot(Scene& scene, Object& area, int i) {
    // The names are the save keys ("GirdGrid1" ... "GirdGrid20"): they never change.
    Object& slot = kit::Place(scene, area, "Grid" + std::to_string(i + 1), SlotPosition(i), kSlotSize);
    kit::Picture(slot, "ui/slot", Color::White(), true);
    slot.AddComponent<Button>();
    HangarSlot& grid = slot.AddComponent<HangarSlot>();
    Object& box = kit::Place(scene, slot, "alikebox", {0, 0}, {112, 112});
    kit::Picture(box, "ui/alikebox");
    box.AddComponent<MergeHintFrame>();
    box.SetActive(false);
    return grid;
}

void BuildProgressbar(Scene& scene, Object& bg, GameManager& /*gm*/) {
    // Inside the track's loop, where the flying airplanes circle round it.
    Object& bar = kit::Place(scene, bg, "AirplaneProgressbar", {0, 230}, {330, 30});
    Object& glow = kit::Place(scene, bar, "ProgressGlow", {0, 0}, {380, 70});
    kit::Picture(glow, "ui/glow", Color::Bytes(255, 230, 120, 220));
    glow.SetActive(false);
    MaxLevelProgressBar& progress = bar.AddComponent<MaxLevelProgressBar>();
    progress.slider = &bar.AddComponent<Slider>();
    progress.slider->fillColor = Color::Bytes(255, 196, 40);
    progress.fullGlow = &glow;
    progress.text = &kit::Label(kit::Stretch(scene, bar, "ProgressText"), "0.0%", 22);
    progress.text->outline = Text::Outline{};  // white on the yellow fill and on the dark rest alike
    // What the bar counts: the way to the next airplane, between the highest one and the next.
    kit::Caption(kit::Place(scene, bar, "ProgressCaption", {0, 30}, {330, 24}), TextId::ProgressCaption, 18)
        .outline = Text::Outline{};
    // The first-run pictures, until the bar sets itself up for the saved highest level 1 s after start
    // (an image without a sprite would show a plain white square meanwhile).
    progress.highestPicture = &kit::Picture(kit::Place(scene, bar, "MaxAirplaneImage", {-210, 0}, {72, 72}), "qietu/Airplanes/1-1");
    progress.nextSilhouette = &kit::Picture(kit::Place(scene, bar, "NextAirplaneImage", {210, 0}, {72, 72}), "qietu/Airplanes/2-3");
    scene.Provide(progress);
}

}  // namespace

void BuildHangar(Scene& scene, Object& bg, GameManager& gm) {
    RegisterHangarTemplates(scene);

    Object& floor = kit::Place(scene, bg, "HangarFloor", kFloorCentre, kFloorSize);
    kit::Picture(floor, "ui/hangar_floor");
    kit::Picture(kit::Place(scene, floor, "HangarFloorEdge", {0, (kFloorSize.y - kFloorEdge) / 2}, {kFloorSize.x, kFloorEdge}),
                 "ui/floor_edge");
    Object& area = kit::Place(scene, bg, "HangarArea", kHangarCentre, kHangarSize);
    // Transparent, yet it catches the pointer: a drop between the slots lands on the hangar itself.
    kit::Picture(area, "", Color::Clear(), true);
    scene.Provide(area.AddComponent<AirplaneDrag>());

    Object& locks = kit::Place(scene, area, "GridLocks", {0, 0}, {0, 0});
    HangarSlots& hangarSlots = locks.AddComponent<HangarSlots>();
    for (int i = 0; i < kHangarSlots; ++i) BuildLockTile(scene, locks, i);
    for (int i = 0; i < kHangarSlots; ++i) hangarSlots.slotList.emplace_back(&BuildSlot(scene, area, i));
    scene.Provide(hangarSlots);

    // The dock along the bottom edge: the shop and the quick buy (ShopScreen.cpp) and the bin stand
    // on it, in front of the floor.
    kit::Picture(kit::Place(scene, bg, "BottomDock", kDockCentre, kDockSize), "ui/dock");
    Object& bin = kit::Place(scene, bg, "DestoryAirplane", {kDockSideX, kDockButtonY}, {96, 96});
    bin.SetTag(std::string(kRecycleBinTag));
    kit::Picture(bin, "ui/recycle", Color::White(), true);
    hangarSlots.recycleBin = &bin;

    BuildProgressbar(scene, bg, gm);
}

}  // namespace sky
