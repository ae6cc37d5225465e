#pragma once
// The action log: reports what the player does to the analytics service (the action's name with
// the "android5_" prefix) and to the install-attribution service (the bare name), in that order,
// with the same parameters. Fire and forget: nothing is kept and no answer is awaited.
//
// It sits on the canvas and provides itself to the scene when it wakes; parts record through
// ActionLog::Record(scene(), ...), which does nothing in a scene without it.
#include <optional>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/services/Events.h"

namespace sky {
class Scene;
}

class ActionLog : public sky::Component {
public:
    // `dictonarys`: the parameters in the order given, or none at all (nullopt), which both services
    // see as an event without a parameter set.
    void RecordAction(std::string_view actionname,
                                 std::optional<sky::EventParams> dictonarys = std::nullopt);

    // The same through the scene's action log, if it has one.
    static void Record(const sky::Scene& scene, std::string_view actionname,
                       std::optional<sky::EventParams> dictonarys = std::nullopt);

protected:
    void Awake() override;
    void OnDestroy() override;
};
