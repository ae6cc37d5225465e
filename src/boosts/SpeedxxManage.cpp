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
    // Checked as it is read: a bad time (negative, or more than a day) is logged once and none used.
    saved::SavedReader read(StoreOf(scene()), [this](std::string_view line) { scene().Log(line); });
    slidertime += read.Int(kTimeKey, 0, 0, 24 * 60 * 60);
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
    // The store keeps 32-bit numbers; more than 68 years of boost are saved as that much.
    const auto saved = std::clamp<std::int64_t>(slidertime, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max());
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
