/*
 * Answers the shop's questions about hangar slots through the HangarSlots service and reports a
 * full hangar. Without that service there is simply no free slot.
 */
#include "shops/ShopSlots.h"

#include "core/GameManager.h"
#include "core/Popups.h"
#include "core/ActionLog.h"
#include "core/Strings.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarSlots.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace shopslots {

namespace {

// A slot that is itself active still counts as closed when an object above it is inactive.
bool Open(const HangarSlot& slot) { return slot.object().ActiveInHierarchy(); }

}  // namespace

HangarSlot* FirstFreeSlot(GameManager& gm) { return gm.scene().Service<HangarSlots>() ? gm.scene().Service<HangarSlots>()->FirstFreeSlot() : nullptr; }

bool AnySlotWithoutAirplane(GameManager& gm) {
    if (!gm.scene().Service<HangarSlots>()) return false;
    // Null entries and closed slots are passed over: with one open slot holding an airplane and
    // one closed empty slot, the answer is false.
    for (const auto& slot : gm.scene().Service<HangarSlots>()->slotList)
        if (slot && Open(*slot) && !slot->heldAirplane) return true;
    return false;
}

void ReportFull(GameManager& gm) {
    ActionLog::Record(gm.scene(), 
            "MaininterfaceShop", sky::EventParams{{"onclick", "The parking apron is full"}});
    gm.scene().Require<Popups>("the popups").ShowText(StringsOf(gm).Get(TextId::HangarFull));
}

}  // namespace shopslots
