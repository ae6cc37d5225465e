#pragma once
// Three rings that keep turning about the forward axis, half as fast in slow mode.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class TexiaoThree : public sky::Component {
public:
    sky::Ref<sky::Image> texiao1;
    sky::Ref<sky::Image> texiao2;
    sky::Ref<sky::Image> texiao3;
    bool huozhebool = false;  // slow mode

protected:
    void Update() override;
};
