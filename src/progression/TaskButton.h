#pragma once
// The task button on the main screen: it opens the task panel and keeps the game manager's task
// badge (`taskBadge`) on whenever some task reward is ready. The badge is refreshed once a
// second, the daily row with it, whether the panel is in view or not.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class TaskPanel;
class DailyTask;

class TaskButton : public sky::Component {
public:
    sky::Ref<TaskPanel> taskPanel;  // created at start when the scene set none
    sky::Ref<sky::Button> taskPanelButton;
    float elapsedSeconds = 2;            // seconds since the last badge refresh
    bool rewardReady = false;  // scratch flag of the refresh
    sky::Ref<sky::Object> achievementRowsRoot;
    sky::Ref<DailyTask> dailyTask;
    sky::Ref<sky::Object> taskBadge;  // the badge on the button's corner

    void OnTaskButtonClicked();
    // The daily row, then the badge: on when any row is ready.
    void RefreshBadge();

protected:
    void Start() override;
    void Update() override;
};
