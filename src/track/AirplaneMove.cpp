#include "track/AirplaneMove.h"

#include "core/GameManage.h"
#include "hangar/AirplaneProgressbar.h"
#include "hangar/ResourcesAirplane.h"
#include "platform/scene/Object.h"

std::int64_t AirplaneMove::Weight(int level) {
    if (level < 1 || level > ResourcesAirplane::kMaxLevel) return 0;
    return std::int64_t{1} << (level - 1);
}

void AirplaneMove::Start() {
    // The root of the airplane is this object's parent.
    if (sky::Object* root = object().parent()) ResourcesAirplane::GetAirplaneAttribute(*root);
    // Binding the tap boost to the airplane's button and making the lap tween (disabled until a
    // launch) come with the flight work.
    originalpathtime = pathtime;
    onclickpathtime = pathtime * 0.5f;
    if (sky::Object* trail = object().FindChild("tuoweishader2"))
        speedxxTrailRenderer = trail->GetComponent<sky::TrailRenderer>();
    jingyan = Weight(airplaneType);
    // The progress bar counts the new airplane once it is in place.
    Invoke("Yanshizzz", 0.02, [] {
        if (GameManage::instance != nullptr && GameManage::instance->airplaneProgressbar)
            GameManage::instance->airplaneProgressbar->GetAllAirplanetype();
    });
}
