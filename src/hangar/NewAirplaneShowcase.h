#pragma once
// The new-highest-airplane showcase: pops up (from the game manager's celebration queue) when a merge
// makes a level never reached before, with the new airplane growing into view, its income per second
// and the silhouette of the level after it. Its button closes it and shows the next queued panel.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class NewAirplaneShowcase : public sky::Component {
public:
    sky::Ref<sky::Button> closeButton;
    sky::Ref<sky::Image> airplaneImage;
    sky::Ref<sky::Text> speed;
    sky::Ref<sky::Image> nextSilhouetteImage;
    sky::Vec2 airplaneScale{1, 1};

    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
