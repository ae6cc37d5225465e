#pragma once
// The slot manager: the ordered list of all twenty slots (list order is the slot order everywhere:
// first free slot, box drops, guidance) and how many of them are open at the player's level.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class HangarSlot;

class HangarSlots : public sky::Component {
public:
    int openSlotCount = 0;  // the open-slot count last applied
    int openSlots = 0;   // the slots the player level opens (kept when a level opens none)
    std::vector<sky::Ref<HangarSlot>> slotList;
    sky::Ref<sky::Object> recycleBin;  // the recycle bin on the dock

    // Opens the slots the player level allows; called at start and after every level change.
    void SortSlots();

    // Open slots at a player level: 3 at level 1, 4 at 2, then one more every two levels up to 20
    // from level 33; 0 for a level of 0 or below, which has no entry.
    static int OpenSlots(int level);

    // Lets every open slot re-read its content, then returns the first open one (list order) that
    // holds neither an airplane nor a gift box (nor waits for one away in a merge); null when there is none. Gift boxes, the shop and
    // the quick buy all fill slots in this order.
    HangarSlot* FirstFreeSlot();

    // First run: the first slot's record becomes a parked level-1 airplane. The slot saves an
    // airplane made for the purpose and the airplane goes again; the slot rebuilds it from its record
    // when it starts, as on every later run.
    void SeedFirstAirplane();

    // How many open slots hold an airplane on the track.
    int FlyingCount() const;

protected:
    void Start() override;
};
