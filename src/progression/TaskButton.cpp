/*
 * Creates the task panel if none is set, opens it on a click and keeps the reward badge current.
 * Start takes the daily task and the achievement rows from the panel, and Update polls both
 * through RefreshBadge about once a second.
 */
#include "progression/TaskButton.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "progression/TaskPanel.h"
#include "progression/AchievementRow.h"
#include "progression/DailyTask.h"

namespace {

constexpr float kRefreshSeconds = 1;

}  // namespace

void TaskButton::Start() {
    GameManager& gm = scene().Require<GameManager>("the task button");
    if (!taskPanel) {
        if (!gm.panelRoot) throw std::logic_error("the task button needs the panel root");
        sky::Object& panel = scene().resources().Instantiate(TaskPanel::kTemplate, gm.panelRoot.get());
        taskPanel = panel.GetComponent<TaskPanel>();
        if (!taskPanel) throw std::logic_error("the task panel template lacks its TaskBG");
    }
    dailyTask = taskPanel->dailyTask;
    achievementRowsRoot = taskPanel->achievementRows;
    taskPanel->object().SetWorldPosition(TaskPanel::kOutOfView);
    // Starts above kRefreshSeconds, so the first Update already refreshes the badge: 2 + 0.02 > 1.
    elapsedSeconds = 2;
    if (taskPanelButton)
        taskPanelButton->onClick.AddListener(*this, [this] { OnTaskButtonClicked(); });
}

void TaskButton::OnTaskButtonClicked() {
    if (taskPanel) taskPanel->Open();
}

void TaskButton::Update() {
    elapsedSeconds += static_cast<float>(scene().deltaTime());
    if (elapsedSeconds <= kRefreshSeconds) return;
    RefreshBadge();
    // The overshoot is dropped, so refreshes are always more than a second apart.
    elapsedSeconds = 0;
}

void TaskButton::RefreshBadge() {
    // Must run before rewardReady is read, or the badge could show the previous state.
    if (dailyTask) dailyTask->RefreshDaily();
    rewardReady = dailyTask && dailyTask->rewardReady;
    // Achievement rows can only turn the flag on; one ready row is enough, whatever the daily task
    // says.
    if (achievementRowsRoot)
        for (sky::Object* row : achievementRowsRoot->children())
            if (auto* grid = row->GetComponent<AchievementRow>(); grid != nullptr && grid->rewardReady) rewardReady = true;
    if (taskBadge) taskBadge->SetActive(rewardReady);
}
