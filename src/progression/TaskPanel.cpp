/*
 * Opens and closes the task panel by moving it between two positions, and tells the action log and
 * the game manager about both. A diamond flight held in the panel's reference stays back until the
 * close switches it on.
 */
#include "progression/TaskPanel.h"

#include <stdexcept>

#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "core/ActionLog.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "presentation/DiamondFlight.h"
#include "progression/TaskButton.h"

namespace {

void Record(const sky::Scene& scene, std::string_view what) {
    ActionLog::Record(scene, "Task", sky::EventParams{{std::string(what), ""}});
}

}  // namespace

void TaskPanel::Start() {
    if (closeButton)
        closeButton->onClick.AddListener(*this, [this] { OnCloseClicked(); });
}

void TaskPanel::Open() {
    Record(scene(), "open");
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayButtonClick();
    object().SetWorldPosition(kInView);
    GameManager::PanelShown(object());
}

void TaskPanel::OnCloseClicked() {
    GameManager::PanelHidden(object());
    Record(scene(), "turnoff");
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayCloseButton();
    object().SetWorldPosition(kOutOfView);
    if (diamondFlight) diamondFlight->object().SetActive(true);
}

// Reaches the panel through the task button's service and hands over the same diamondFlight
// reference that OnCloseClicked activates. Without a button or a panel it does nothing.
void TaskPanel::PendingDiamondFlight(const sky::Scene& of) {
    const TaskButton* tasks = of.Service<TaskButton>();
    if (tasks == nullptr || !tasks->taskPanel) return;
    TaskPanel& panel = *tasks->taskPanel;
    DiamondFlight::PendDiamondFlight(panel, panel.diamondFlight);
}
