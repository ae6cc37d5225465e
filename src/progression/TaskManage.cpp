/*
 * Finds or creates the task panel at start, parks it out of view, then polls its rows about once a
 * second to switch the badge object. The rows' own ready flags carry the state, reached through
 * the references Start copies from the panel; a tap just opens the panel.
 */
#include "progression/TaskManage.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "progression/TaskBG.h"
#include "progression/TaskGird.h"
#include "progression/TaskToday.h"

namespace {

constexpr float kRefreshSeconds = 1;

}  // namespace

void TaskManage::Start() {
    GameManage& gm = scene().Require<GameManage>("the task button");
    if (!taskBG) {
        if (!gm.HMIALL) throw std::logic_error("the task button needs the panel root");
        sky::Object& panel = scene().resources().Instantiate(TaskBG::kTemplate, gm.HMIALL.get());
        taskBG = panel.GetComponent<TaskBG>();
        if (!taskBG) throw std::logic_error("the task panel template lacks its TaskBG");
    }
    taskToday = taskBG->taskToday;
    ACHIEVEMENTStaskCounts = taskBG->ACHIEVEMENTStask;
    taskBG->object().SetWorldPosition(TaskBG::kOutOfView);
    // Already past the one-second limit, so the first Update refreshes the badge without waiting.
    curtime = 2;
    if (taskBGbutton)
        taskBGbutton->onClick.AddListener(*this, [this] { TaskBGbuttonOnclick(); });
}

void TaskManage::TaskBGbuttonOnclick() {
    if (taskBG) taskBG->Open();
}

void TaskManage::Update() {
    curtime += static_cast<float>(scene().deltaTime());
    if (curtime <= kRefreshSeconds) return;
    RefreshBadge();
    curtime = 0;
}

void TaskManage::RefreshBadge() {
    // The daily row recomputes its flag before it is read. Achievement rows refresh on timers of
    // their own, so their flags can lag by about a second.
    if (taskToday) taskToday->TASKtoday();
    iconthrobbbool = taskToday && taskToday->iconthrobbbool;
    if (ACHIEVEMENTStaskCounts)
        for (sky::Object* row : ACHIEVEMENTStaskCounts->children())
            if (auto* grid = row->GetComponent<TaskGird>(); grid != nullptr && grid->iconthrobbool) iconthrobbbool = true;
    if (taskIconthrob) taskIconthrob->SetActive(iconthrobbbool);
}
