#include "boosts/SpeedBoost.h"

#include <algorithm>
#include "core/AudioPlayer.h"
#include "core/SavedValues.h"
#include <limits>
#include <stdexcept>

#include "boosts/SpeedPanel.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "core/ActionLog.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "presentation/ShopMoneyBar.h"
#include "platform/store/Store.h"
#include "progression/PlayerLevel.h"

namespace {

constexpr const char* kTimeKey = "slidertime";

sky::Store& StoreOf(const sky::Scene& scene) { return scene.Require<sky::Store>("store"); }

}  // namespace

void SpeedBoost::Start() {
    GameManager& gm = scene().Require<GameManager>("the speed button");
    if (!speedPanel) {
        if (!gm.panelRoot) throw std::logic_error("the speed panel has no panel root to go under");
        sky::Object& panel = scene().resources().Instantiate(kPanelTemplate, gm.panelRoot.get());
        speedPanel = panel.GetComponent<SpeedPanel>();
        if (!speedPanel) throw std::logic_error("the speed panel template carries no SpeedxxBG");
    }
    restScale = object().localScale;
    // Checked as it is read: a bad time (negative, or not an integer) is logged once and none used.
    // More than a day is a time the game writes: a daily pack or a wheel prize adds a day on top.
    saved::SavedReader read(StoreOf(scene()), [this](std::string_view line) { scene().Log(line); });
    slidertime += read.Int(kTimeKey, 0, saved::kBoostSecondsRange);
}

void SpeedBoost::Update() {
    if (slidertime > 0 && !countingDown) StartRoutine("Countdown", Countdown());
}

// A hidden button stops its routines; the countdown must be able to start again when it returns.
void SpeedBoost::OnDisable() { countingDown = false; }

// The first check runs at once, so countingDown is set before the next frame asks again.
sky::Routine SpeedBoost::Countdown() {
    for (;;) {
        if (slidertime <= 0) {
            countingDown = false;
            SetBoost(false);
            co_return;
        }
        countingDown = true;
        SetBoost(true);
        co_await sky::WaitSeconds(1);
        slidertime -= 1;
        SaveBoostTime();
    }
}

void SpeedBoost::SaveBoostTime() {
    // The store keeps 32-bit numbers; more than 68 years of boost are saved as that much. Only times
    // the start reads back are saved (none left is 0).
    const auto saved =
        std::clamp<std::int64_t>(slidertime, saved::kBoostSecondsRange.min, saved::kBoostSecondsRange.max);
    StoreOf(scene()).SetInt(kTimeKey, static_cast<std::int32_t>(saved));
}

void SpeedBoost::AddBoostTime(std::int64_t seconds) {
    slidertime += seconds;
    SaveBoostTime();
}

void SpeedBoost::SetBoost(bool on) {
    scene().Require<Wallet>("the wallet").SetBoosted(on);
}

void SpeedBoost::OnPointerDown(const sky::PointerEvent&) { press_.Down(object(), restScale); }
void SpeedBoost::OnPointerUp(const sky::PointerEvent&) { press_.Up(object(), restScale); }
void SpeedBoost::OnPointerClick(const sky::PointerEvent&) { OnSpeedClicked(); }

void SpeedBoost::OnSpeedClicked() {
    ActionLog::Record(scene(), "speedxx", sky::EventParams{{"open", ""}});
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayButtonClick();
    if (!speedPanel) return;
    speedPanel->object().SetActive(true);
    if (auto* bar = scene().Service<ShopMoneyBar>()) bar->Show(true);
    if (auto* levels = scene().Service<PlayerLevel>()) levels->object().SetActive(false);
}
