#pragma once
// The pulsing frame on a slot whose airplane has the level of the one being dragged: a hint of
// where a merge is possible. It pulses while shown and stands still while hidden.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Tween.h"

class MergeHintFrame : public sky::Component {
public:
    sky::Ref<sky::Image> frameImage;
    sky::Vec2 restScaleOfFrame{1, 1};
    sky::Sequence sequence;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
