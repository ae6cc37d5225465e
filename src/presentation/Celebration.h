#pragma once
// The rays behind a new highest airplane and a level-up: one picture of soft rays, drawn at its own
// size, whose light swells and ebbs for as long as the panel is shown (its alpha alone moves, so it
// costs no more to draw than a still picture).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Tween.h"

class Celebration : public sky::Component {
public:
    static constexpr double kSwellSeconds = 0.9;
    static constexpr float kBright = 1.0f, kFaint = 0.5f;

    sky::Ref<sky::Image> rays;  // on this object

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    sky::Tween swell_;
};
