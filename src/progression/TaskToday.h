#pragma once
// The daily task of the task panel: watch one rewarded advertisement to the end today, then collect
// 5 diamonds, once per calendar day. Every reward of a fully watched advertisement stamps the day
// under "tasktodayads"; collecting stamps it under "tasktoday". The task button refreshes the row
// once a second (TASKtoday).
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class TaskToday : public sky::Component {
public:
    // The diamonds it pays: the tuning table's daily task reward (5).

    sky::Ref<sky::Text> miaoshu;             // "1/1" or "0/1"
    sky::Ref<sky::Slider> slider;            // full or empty
    sky::Ref<sky::Button> getmoneybutton;    // collect
    sky::Ref<sky::Object> buttonok;          // the done mark
    bool todaybool = false;                  // today's reward not collected yet
    bool iconthrobbbool = false;             // the reward is ready to collect

    void TASKtoday();
    void GetmoneyButtonOnclick();

protected:
    void Start() override;
};
