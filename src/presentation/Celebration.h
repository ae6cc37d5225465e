#pragma once
// The rays behind a new highest airplane and a level-up: two copies of one picture of rays,
// the second mirrored so that its rays fall between the first one's, crossfading for as long as the
// panel is shown (light that seems to turn, with no picture turned).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Tween.h"

class Celebration : public sky::Component {
public:
    static constexpr double kCrossfadeSeconds = 1.1;
    static constexpr float kBright = 1.0f, kFaint = 0.25f;

    sky::Ref<sky::Image> rays;  // on this object
    sky::Ref<sky::Image> twin;  // the mirrored copy, a child

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    sky::Tween fadeRays_, fadeTwin_;
};
