#include "progression/TaskBG.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "presentation/SpecialEffect.h"
#include "progression/TaskManage.h"

namespace {

void Record(std::string_view what) {
    if (RecordPlayerActions::instance != nullptr)
        RecordPlayerActions::instance->RecordOperationSequence("Task", sky::EventParams{{std::string(what), ""}});
}

}  // namespace

void TaskBG::Start() {
    if (turnoff)
        turnoff->onClick.AddListener(*this, [this] { TurnoffOnclick(); });
}

void TaskBG::Open() {
    Record("open");
    GameManage& gm = GameManage::Instance("the task panel");
    if (gm.audioManage) gm.audioManage->ButtonOnclickisAudio();
    object().SetWorldPosition(kInView);
    GameManage::PanelShown(object());
}

void TaskBG::TurnoffOnclick() {
    GameManage::PanelHidden(object());
    Record("turnoff");
    GameManage& gm = GameManage::Instance("the task panel");
    if (gm.audioManage) gm.audioManage->TurnoffButtonAudio();
    object().SetWorldPosition(kOutOfView);
    if (texiao) texiao->object().SetActive(true);
}

void TaskBG::PendingDiamondFlight() {
    GameManage& gm = GameManage::Instance("the task panel");
    if (!gm.taskManage || !gm.taskManage->taskBG) return;
    TaskBG& panel = *gm.taskManage->taskBG;
    SpecialEffect::PendDiamondFlight(panel, panel.texiao);
}
