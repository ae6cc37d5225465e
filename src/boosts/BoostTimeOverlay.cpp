/*
 * Shows the boost time left, read anew each frame, until the time limit or a released touch
 * deactivates the object; both ways lead to OnDisable, which reports the panel as hidden.
 */
#include "boosts/BoostTimeOverlay.h"

#include <stdexcept>

#include "boosts/SpeedPanel.h"
#include "boosts/SpeedBoost.h"
#include "core/GameManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void BoostTimeOverlay::Start() { speedBoost = scene().Service<SpeedBoost>(); }

void BoostTimeOverlay::OnEnable() {
    // Without this reset, a showing after a full one would close on its first frame.
    shownSeconds = 0;
    GameManager::PanelShown(object());
}

void BoostTimeOverlay::OnDisable() { GameManager::PanelHidden(object()); }

void BoostTimeOverlay::Update() {
    shownSeconds += static_cast<float>(scene().deltaTime());
    // Looks again in case Start found no service.
    if (!speedBoost) speedBoost = scene().Service<SpeedBoost>();
    if (!speedBoost) throw std::logic_error("the speed overlay needs the speed button");
    if (timeText) timeText->text = SpeedPanel::MinutesSeconds(speedBoost->slidertime);
    if (shownSeconds >= kShownSeconds) object().SetActive(false);
}

void BoostTimeOverlay::OnPointerUp(const sky::PointerEvent&) { object().SetActive(false); }
