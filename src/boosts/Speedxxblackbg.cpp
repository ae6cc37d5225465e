/*
 * Each enable starts a fresh showing: Update adds up frame time, rewrites the remaining boost time
 * from the speed button, and deactivates the object once the limit is reached.
 */
#include "boosts/Speedxxblackbg.h"

#include <stdexcept>

#include "boosts/SpeedxxBG.h"
#include "boosts/SpeedxxManage.h"
#include "core/GameManage.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void Speedxxblackbg::Start() { speedxxManage = scene().Service<SpeedxxManage>(); }

void Speedxxblackbg::OnEnable() {
    timesurvive = 0;
    GameManage::PanelShown(object());
}

void Speedxxblackbg::OnDisable() { GameManage::PanelHidden(object()); }

void Speedxxblackbg::Update() {
    timesurvive += static_cast<float>(scene().deltaTime());
    // Tried again while unset, because Start may have run before the button was available; the
    // text cannot be written without it.
    if (!speedxxManage) speedxxManage = scene().Service<SpeedxxManage>();
    if (!speedxxManage) throw std::logic_error("the speed overlay needs the speed button");
    if (texttime) texttime->text = SpeedxxBG::MinutesSeconds(speedxxManage->slidertime);
    if (timesurvive >= kShownSeconds) object().SetActive(false);
}

void Speedxxblackbg::OnPointerUp(const sky::PointerEvent&) { object().SetActive(false); }
