/*
 * Opens hangar slots according to the player's level and looks through them for a free place or
 * for airplanes in flight. SortSlots applies the count to both the child objects and slotList,
 * then has the runway refresh its lamps. The searches rely on the state each HangarSlot keeps, and
 * FirstFreeSlot refreshes that state first.
 */
#include "hangar/HangarSlots.h"

#include <algorithm>
#include <stdexcept>

#include "core/PlayerProgress.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarNames.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "track/Airplane.h"
#include "track/RunwayOrigin.h"
#include "platform/scene/Object.h"

int HangarSlots::OpenSlots(int level) {
    if (level <= 0) return 0;
    if (level == 1) return 3;
    if (level >= 33) return 20;
    // Integer division opens one more slot every second level: level 5 gives 4 + 4 / 2 = 6, and
    // level 6 gives 4 + 5 / 2 = 6 as well.
    return 4 + (level - 1) / 2;  // 2 -> 4, 3..4 -> 5, ..., 31..32 -> 19
}

void HangarSlots::Start() { SortSlots(); }

void HangarSlots::SortSlots() {
    // A level of 0 or below leaves the count as it was.
    if (const int open = OpenSlots(scene().Require<PlayerProgress>("the player's record").Level()); open > 0) openSlots = open;
    if (openSlots == openSlotCount) return;
    openSlotCount = openSlots;
    // Everything is hidden first, so a smaller count also closes the slots beyond it.
    for (sky::Object* child : object().children()) child->SetActive(false);
    for (const auto& grid : slotList)
        if (grid) grid->object().SetActive(false);
    const auto children = object().children();
    const std::size_t tiles = openSlotCount < 6 ? static_cast<std::size_t>(std::max(openSlotCount, 0)) : children.size();
    for (std::size_t i = 0; i < tiles && i < children.size(); ++i) children[i]->SetActive(true);
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(openSlotCount, 0)) && i < slotList.size(); ++i)
        if (slotList[i]) slotList[i]->object().SetActive(true);
    if (auto* runway = scene().Service<RunwayOrigin>()) runway->RefreshLamps();  // flight track
}

// Returns the first match in slotList order, or null when no open slot is free. The result is a
// borrowed pointer; the slot is not reserved.
HangarSlot* HangarSlots::FirstFreeSlot() {
    auto open = [](const sky::Ref<HangarSlot>& slot) { return slot && slot->object().ActiveInHierarchy(); };
    for (const auto& slot : slotList)
        if (open(slot)) slot->FindAirplane();
    // An empty slot can still be taken: a box may sit on it, or its airplane may have left for a
    // merge that has not completed.
    for (const auto& slot : slotList)
        if (open(slot) && !slot->heldAirplane && !slot->hasBox && !slot->departing()) return slot.get();
    return nullptr;
}

void HangarSlots::SeedFirstAirplane() {
    if (slotList.empty() || !slotList[0]) return;
    HangarSlot& first = *slotList[0];
    sky::Object& airplane = scene().resources().Instantiate(kAirplaneTemplate, &first.object());
    airplane.anchoredPosition = {0, 0};
    auto* move = airplane.FindChild("airplaneOneself") != nullptr
                     ? airplane.FindChild("airplaneOneself")->GetComponent<Airplane>()
                     : nullptr;
    if (move == nullptr) throw std::logic_error("the airplane template lacks airplaneOneself's AirplaneMove");
    move->airplaneLevel = 1;
    // FindAirplane saves the level, so it must be set before this call and the airplane must not
    // yet be marked for destruction.
    first.FindAirplane();
    scene().Destroy(airplane);
}

// Goes by the inFlight mark, not by movement: a recalled airplane counts until MarkLanded clears
// it 0.3 seconds after the tap.
int HangarSlots::FlyingCount() const {
    int flying = 0;
    for (const auto& grid : slotList)
        if (grid && grid->object().activeSelf() && grid->heldAirplane && grid->inFlight) ++flying;
    return flying;
}
