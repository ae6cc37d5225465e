#pragma once
// The action log: reports what the player does to the analytics service (the action's name with
// the "android5_" prefix) and to the install-attribution service (the bare name), in that order,
// with the same parameters. Fire and forget: nothing is kept and no answer is awaited.
#include <optional>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/services/Events.h"

class RecordPlayerActions : public sky::Component {
public:
    static RecordPlayerActions* instance;

    // `dictonarys`: the parameters in the order given, or none at all (nullopt), which both services
    // see as an event without a parameter set.
    void RecordOperationSequence(std::string_view actionname,
                                 std::optional<sky::EventParams> dictonarys = std::nullopt);

    ~RecordPlayerActions() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
