#pragma once
// The track's path: where its markers (the children of its object, in order) stand in the world,
// taken when the path wakes, after the background was fitted to the screen. The airplanes fly along
// it. The scene provides it: parts find it with scene().Require<TrackPath>(...).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class TrackPath : public sky::Component {
public:
    const std::vector<sky::Vec2>& Nodes() const { return nodes_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<sky::Vec2> nodes_;
};
