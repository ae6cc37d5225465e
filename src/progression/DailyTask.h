#pragma once
// The daily task of the task panel: watch one rewarded advertisement to the end today, then collect
// 5 diamonds, once per calendar day. Every reward of a fully watched advertisement stamps the day
// under "tasktodayads"; collecting stamps it under "tasktoday". The task button refreshes the row
// once a second (RefreshDaily).
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class DailyTask : public sky::Component {
public:
    // The diamonds it pays: the tuning table's daily task reward (5).

    sky::Ref<sky::Text> description;             // "1/1" or "0/1"
    sky::Ref<sky::Slider> slider;            // full or empty
    sky::Ref<sky::Button> collectButton;    // collect
    sky::Ref<sky::Object> collectedMark;          // the done mark
    bool collectedToday = false;                  // today's reward not collected yet
    bool rewardReady = false;             // the reward is ready to collect

    void RefreshDaily();
    void OnCollectClicked();

protected:
    void Start() override;
};
