#pragma once
// The rising "+amount" label a lap leaves at the finish line: it grows and climbs for 0.4 s, then goes.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class TrackDestMoney : public sky::Component {
public:
    static constexpr double kSeconds = 0.4;
    sky::Ref<sky::Text> money;

    void THISdestroy();

protected:
    void Start() override;
};
