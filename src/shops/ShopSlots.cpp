#include "shops/ShopSlots.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "core/RecordPlayerActions.h"
#include "hangar/AirplaneGrid.h"
#include "hangar/Gridmanage.h"
#include "hangar/HangarNames.h"
#include "hangar/ResourcesAirplane.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "track/AirplaneMove.h"

namespace shopslots {

namespace {

bool Open(const AirplaneGrid& slot) { return slot.object().ActiveInHierarchy(); }

}  // namespace

AirplaneGrid* FirstFreeSlot(GameManage& gm) {
    if (!gm.girdmanage) return nullptr;
    const auto& slots = gm.girdmanage->airplaneGrids;
    for (const auto& slot : slots)
        if (slot && Open(*slot)) slot->GetchildAirplane();
    for (const auto& slot : slots)
        if (slot && Open(*slot) && !slot->airplaneOneself && !slot->boxbool) return slot.get();
    return nullptr;
}

bool AnySlotWithoutAirplane(GameManage& gm) {
    if (!gm.girdmanage) return false;
    for (const auto& slot : gm.girdmanage->airplaneGrids)
        if (slot && Open(*slot) && !slot->airplaneOneself) return true;
    return false;
}

sky::Object* NewAirplane(AirplaneGrid& slot, int level, bool hidden) {
    sky::Scene& scene = slot.scene();
    sky::Object& airplane = scene.resources().Instantiate(kAirplaneTemplate, &slot.object());
    if (hidden) airplane.SetActive(false);
    airplane.anchoredPosition = {0, 0};
    sky::Object* oneself = airplane.FindChild("airplaneOneself");
    auto* move = oneself != nullptr ? oneself->GetComponent<AirplaneMove>() : nullptr;
    if (move == nullptr) throw std::logic_error("the airplane template lacks airplaneOneself's AirplaneMove");
    move->airplaneType = level;
    ResourcesAirplane::GetAirplaneAttribute(airplane);
    if (move->money == "0") {
        scene.Destroy(airplane);
        return nullptr;
    }
    return &airplane;
}

void ReportFull(GameManage& gm) {
    if (RecordPlayerActions::instance != nullptr)
        RecordPlayerActions::instance->RecordOperationSequence(
            "MaininterfaceShop", sky::EventParams{{"onclick", "The parking apron is full"}});
    gm.ResourcesPopupText("The parking apron is full!");
}

}  // namespace shopslots
