/*
 * Turns the player's level into a number of open slots, activates that many, and answers which
 * slot is free and how many airplanes fly. Slot contents stay with each AirplaneGrid, which is
 * re-read through GetchildAirplane before its fields are trusted. The order of airplaneGrids
 * decides which slots open first and which free one is picked.
 */
#include "hangar/Gridmanage.h"

#include <algorithm>
#include <stdexcept>

#include "core/PlayerProgress.h"
#include "hangar/AirplaneGrid.h"
#include "hangar/HangarNames.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "track/AirplaneMove.h"
#include "track/Trackorigin.h"
#include "platform/scene/Object.h"

int Gridmanage::OpenSlots(int level) {
    if (level <= 0) return 0;
    if (level == 1) return 3;
    // Caps the count: the formula reaches 20 at level 33 by itself (4 + 32 / 2) and would give 21
    // at level 35.
    if (level >= 33) return 20;
    return 4 + (level - 1) / 2;  // 2 -> 4, 3..4 -> 5, ..., 31..32 -> 19
}

void Gridmanage::Start() { GridSort(); }

void Gridmanage::GridSort() {
    // A level of 0 or below leaves the count as it was.
    if (const int open = OpenSlots(scene().Require<PlayerProgress>("the player's record").Level()); open > 0) openSlots = open;
    // An unchanged count returns before anything is switched off, so repeated calls don't toggle
    // the slots.
    if (openSlots == gridnumber) return;
    gridnumber = openSlots;
    for (sky::Object* child : object().children()) child->SetActive(false);
    for (const auto& grid : airplaneGrids)
        if (grid) grid->object().SetActive(false);
    const auto children = object().children();
    // Below 6 open slots only that many children show; from 6 on all do. Level 4 gives 5 children,
    // level 5 gives 6 slots and so every child.
    const std::size_t tiles = gridnumber < 6 ? static_cast<std::size_t>(std::max(gridnumber, 0)) : children.size();
    for (std::size_t i = 0; i < tiles && i < children.size(); ++i) children[i]->SetActive(true);
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(gridnumber, 0)) && i < airplaneGrids.size(); ++i)
        if (airplaneGrids[i]) airplaneGrids[i]->object().SetActive(true);
    if (auto* runway = scene().Service<Trackorigin>()) runway->GetMarqueeAirplaneNumber();  // flight track
}

AirplaneGrid* Gridmanage::FirstFreeSlot() {
    auto open = [](const sky::Ref<AirplaneGrid>& slot) { return slot && slot->object().ActiveInHierarchy(); };
    // Re-reading also saves each open slot, except an empty departing one, which keeps its old
    // record.
    for (const auto& slot : airplaneGrids)
        if (open(slot)) slot->GetchildAirplane();
    for (const auto& slot : airplaneGrids)
        if (open(slot) && !slot->airplaneOneself && !slot->boxbool && !slot->departing()) return slot.get();
    return nullptr;
}

void Gridmanage::SeedFirstAirplane() {
    if (airplaneGrids.empty() || !airplaneGrids[0]) return;
    AirplaneGrid& first = *airplaneGrids[0];
    sky::Object& airplane = scene().resources().Instantiate(kAirplaneTemplate, &first.object());
    airplane.anchoredPosition = {0, 0};
    auto* move = airplane.FindChild("airplaneOneself") != nullptr
                     ? airplane.FindChild("airplaneOneself")->GetComponent<AirplaneMove>()
                     : nullptr;
    if (move == nullptr) throw std::logic_error("the airplane template lacks airplaneOneself's AirplaneMove");
    move->airplaneType = 1;
    first.GetchildAirplane();
    // Only the saved record "1/False" is meant to outlive this call; GetAirplaneStored builds the
    // lasting airplane from it. Destroying before the re-read would save the slot as empty.
    scene().Destroy(airplane);
}

int Gridmanage::FlyingCount() const {
    int flying = 0;
    // A restored airplane still waiting in its slot for runway room counts too, as its moveBeing
    // stays true.
    for (const auto& grid : airplaneGrids)
        if (grid && grid->object().activeSelf() && grid->airplaneOneself && grid->moveBeing) ++flying;
    return flying;
}
