#include "core/RecordPlayerActions.h"

#include <string>

#include "platform/scene/Scene.h"

RecordPlayerActions* RecordPlayerActions::instance = nullptr;

RecordPlayerActions::~RecordPlayerActions() {
    // A scene torn down without its handlers (the end of a host) must not leave a stale instance.
    if (instance == this) instance = nullptr;
}

void RecordPlayerActions::Awake() { instance = this; }

void RecordPlayerActions::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RecordPlayerActions::RecordOperationSequence(std::string_view actionname,
                                                  std::optional<sky::EventParams> dictonarys) {
    auto* events = scene().Service<sky::Analytics>();
    if (events == nullptr) return;  // a build without the services drops its actions
    events->Record(sky::EventSink::Analytics, std::string("android5_") + std::string(actionname), dictonarys);
    events->Record(sky::EventSink::Attribution, actionname, std::move(dictonarys));
}
