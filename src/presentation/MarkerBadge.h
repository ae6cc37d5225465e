#pragma once
// A badge that places itself on a marker when it starts (the task badge sits on the task button).
// Showing and hiding it is its owners' business.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class MarkerBadge : public sky::Component {
public:
    sky::Ref<sky::Object> badgeMarker;

protected:
    void Start() override;
};
