#pragma once
// Three rings that keep turning about the forward axis, half as fast in slow mode.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class TurningRings : public sky::Component {
public:
    sky::Ref<sky::Image> ring1;
    sky::Ref<sky::Image> ring2;
    sky::Ref<sky::Image> ring3;
    bool slowMode = false;  // slow mode

protected:
    void Update() override;
};
