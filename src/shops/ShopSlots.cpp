#include "shops/ShopSlots.h"

#include "core/GameManage.h"
#include "core/RecordPlayerActions.h"
#include "core/Strings.h"
#include "hangar/AirplaneGrid.h"
#include "hangar/Gridmanage.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace shopslots {

namespace {

bool Open(const AirplaneGrid& slot) { return slot.object().ActiveInHierarchy(); }

}  // namespace

AirplaneGrid* FirstFreeSlot(GameManage& gm) { return gm.scene().Service<Gridmanage>() ? gm.scene().Service<Gridmanage>()->FirstFreeSlot() : nullptr; }

bool AnySlotWithoutAirplane(GameManage& gm) {
    if (!gm.scene().Service<Gridmanage>()) return false;
    for (const auto& slot : gm.scene().Service<Gridmanage>()->airplaneGrids)
        if (slot && Open(*slot) && !slot->airplaneOneself) return true;
    return false;
}

void ReportFull(GameManage& gm) {
    RecordPlayerActions::Record(gm.scene(), 
            "MaininterfaceShop", sky::EventParams{{"onclick", "The parking apron is full"}});
    gm.ResourcesPopupText(StringsOf(gm).Get(TextId::HangarFull));
}

}  // namespace shopslots
