#pragma once
// The task panel ("Prefabs/HMIAll/TaskBG"): the daily task and the achievement rows. It is never
// hidden, so that its rows keep refreshing: closed, it waits out of view at (1000, 0); the task
// button brings it to (0, 0). While in view it stands in the open-panel list. Rewards collected
// while it is open are shown as one diamond flight when it closes.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class DiamondFlight;
class DailyTask;

class TaskPanel : public sky::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/HMIAll/TaskBG";
    static constexpr sky::Vec2 kInView{0, 0};
    static constexpr sky::Vec2 kOutOfView{1000, 0};

    sky::Ref<sky::Button> closeButton;
    sky::Ref<DiamondFlight> diamondFlight;  // the diamond flight waiting for the panel to close
    sky::Ref<DailyTask> dailyTask;
    sky::Ref<sky::Object> achievementRows;  // the achievement rows are its children

    // Into view, as the task button opens it.
    void Open();
    void OnCloseClicked();

    // After a reward is collected: a diamond flight for the scene's task panel to play when it
    // closes, unless one is waiting already.
    static void PendingDiamondFlight(const sky::Scene& scene);

protected:
    void Start() override;
};
