#include "boosts/SpeedxxManage.h"

#include <algorithm>
#include "core/SavedValues.h"
#include <limits>
#include <stdexcept>

#include "boosts/SpeedxxBG.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "progression/LevelManage.h"

namespace {

constexpr const char* kTimeKey = "slidertime";

sky::Store& StoreOf(const sky::Scene& scene) { return scene.Require<sky::Store>("store"); }

}  // namespace

void SpeedxxManage::Start() {
    GameManage& gm = scene().Require<GameManage>("the speed button");
    if (!speedxxBG) {
        if (!gm.HMIALL) throw std::logic_error("the speed panel has no panel root to go under");
        sky::Object& panel = scene().resources().Instantiate(kPanelTemplate, gm.HMIALL.get());
        speedxxBG = panel.GetComponent<SpeedxxBG>();
        if (!speedxxBG) throw std::logic_error("the speed panel template carries no SpeedxxBG");
    }
    vecCcale = object().localScale;
    // Checked as it is read: a bad time (negative, or not an integer) is logged once and none used.
    // More than a day is a time the game writes: a daily pack or a wheel prize adds a day on top.
    saved::SavedReader read(StoreOf(scene()), [this](std::string_view line) { scene().Log(line); });
    slidertime += read.Int(kTimeKey, 0, saved::kBoostSecondsRange);
}

void SpeedxxManage::Update() {
    if (slidertime > 0 && !booltime) StartRoutine("IEtimedaojishi", IEtimedaojishi());
}

// A hidden button stops its routines; the countdown must be able to start again when it returns.
void SpeedxxManage::OnDisable() { booltime = false; }

// The first check runs at once, so booltime is set before the next frame asks again.
sky::Routine SpeedxxManage::IEtimedaojishi() {
    for (;;) {
        if (slidertime <= 0) {
            booltime = false;
            SetBoost(false);
            co_return;
        }
        booltime = true;
        SetBoost(true);
        co_await sky::WaitSeconds(1);
        slidertime -= 1;
        Getslidertime();
    }
}

void SpeedxxManage::Getslidertime() {
    // The store keeps 32-bit numbers; more than 68 years of boost are saved as that much. Only times
    // the start reads back are saved (none left is 0).
    const auto saved =
        std::clamp<std::int64_t>(slidertime, saved::kBoostSecondsRange.min, saved::kBoostSecondsRange.max);
    StoreOf(scene()).SetInt(kTimeKey, static_cast<std::int32_t>(saved));
}

void SpeedxxManage::AddSlidertime(std::int64_t seconds) {
    slidertime += seconds;
    Getslidertime();
}

void SpeedxxManage::SetBoost(bool on) {
    scene().Require<Wallet>("the wallet").SetBoosted(on);
}

void SpeedxxManage::OnPointerDown(const sky::PointerEvent&) { press_.Down(object(), vecCcale); }
void SpeedxxManage::OnPointerUp(const sky::PointerEvent&) { press_.Up(object(), vecCcale); }
void SpeedxxManage::OnPointerClick(const sky::PointerEvent&) { SpeedxxOnclick(); }

void SpeedxxManage::SpeedxxOnclick() {
    RecordPlayerActions::Record(scene(), "speedxx", sky::EventParams{{"open", ""}});
    GameManage& gm = scene().Require<GameManage>("the speed button");
    if (auto* audio = scene().Service<AudioManage>()) audio->ButtonOnclickisAudio();
    if (!speedxxBG) return;
    speedxxBG->object().SetActive(true);
    if (gm.shopmoney && gm.shopmoney->parent() != nullptr) gm.shopmoney->parent()->SetActive(true);
    if (auto* levels = scene().Service<LevelManage>()) levels->object().SetActive(false);
}
