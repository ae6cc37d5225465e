/*
 * Hands an action to two event sinks through the scene's analytics service; the static Record
 * reaches the instance that Awake provides and OnDestroy withdraws.
 */
#include "core/ActionLog.h"

#include <string>

#include "platform/scene/Scene.h"

void ActionLog::Awake() { scene().Provide(*this); }

void ActionLog::OnDestroy() { scene().Withdraw(*this); }

void ActionLog::Record(const sky::Scene& scene, std::string_view actionname,
                                 std::optional<sky::EventParams> dictonarys) {
    if (auto* actions = scene.Service<ActionLog>()) actions->RecordAction(actionname, std::move(dictonarys));
}

void ActionLog::RecordAction(std::string_view actionname,
                                                  std::optional<sky::EventParams> dictonarys) {
    auto* events = scene().Service<sky::Analytics>();
    if (events == nullptr) return;  // a build without the services drops its actions
    // The parameters are moved only in the second call, because both sinks need them. "BigDial" is
    // sent here as "android5_BigDial".
    events->Record(sky::EventSink::Analytics, std::string("android5_") + std::string(actionname), dictonarys);
    events->Record(sky::EventSink::Attribution, actionname, std::move(dictonarys));
}
