/*
 * Shows and hides the task panel by moving it between two world positions, so closing does not
 * deactivate it. Opening and closing report to GameManage in pairs, PanelShown against
 * PanelHidden. The static entry point reaches the panel through the TaskManage service and hands
 * over the same texiao that closing switches on.
 */
#include "progression/TaskBG.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "presentation/SpecialEffect.h"
#include "progression/TaskManage.h"

namespace {

void Record(const sky::Scene& scene, std::string_view what) {
    RecordPlayerActions::Record(scene, "Task", sky::EventParams{{std::string(what), ""}});
}

}  // namespace

void TaskBG::Start() {
    if (turnoff)
        turnoff->onClick.AddListener(*this, [this] { TurnoffOnclick(); });
}

void TaskBG::Open() {
    Record(scene(), "open");
    if (auto* audio = scene().Service<AudioManage>()) audio->ButtonOnclickisAudio();
    object().SetWorldPosition(kInView);
    GameManage::PanelShown(object());
}

void TaskBG::TurnoffOnclick() {
    GameManage::PanelHidden(object());
    Record(scene(), "turnoff");
    if (auto* audio = scene().Service<AudioManage>()) audio->TurnoffButtonAudio();
    object().SetWorldPosition(kOutOfView);
    if (texiao) texiao->object().SetActive(true);
}

void TaskBG::PendingDiamondFlight(const sky::Scene& of) {
    const TaskManage* tasks = of.Service<TaskManage>();
    // Without the service or its panel the call does nothing.
    if (tasks == nullptr || !tasks->taskBG) return;
    TaskBG& panel = *tasks->taskBG;
    SpecialEffect::PendDiamondFlight(panel, panel.texiao);
}
