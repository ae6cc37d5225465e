/*
 * Grows the airplane picture from nothing to its saved size at each showing, and tells GameManager
 * when the panel shows and hides.
 */
#include "hangar/NewAirplaneShowcase.h"

#include "core/GameManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void NewAirplaneShowcase::Awake() {
    // Taken once, before OnEnable zeroes the scale that the tween must return to.
    if (airplaneImage) airplaneScale = airplaneImage->object().localScale;
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { Close(); });
}

void NewAirplaneShowcase::OnEnable() {
    GameManager::PanelShown(object());
    if (!airplaneImage) return;
    sky::Object& picture = airplaneImage->object();
    picture.localScale = {0, 0};
    sky::Tweens(scene()).Scale(picture, airplaneScale, 0.5);
}

void NewAirplaneShowcase::OnDisable() {
    GameManager::PanelHidden(object());
}

void NewAirplaneShowcase::Close() {
    scene().Require<GameManager>("the showcase").OpenPanel(object());
    // Hiding triggers OnDisable, so PanelHidden comes after OpenPanel.
    object().SetActive(false);
}
