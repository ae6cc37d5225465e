#include "progression/TaskGird.h"

#include <algorithm>

#include "core/Wallet.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/ScrollView.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "progression/TaskAttribute.h"
#include "progression/TaskBG.h"

namespace {

constexpr std::int32_t kThresholds[TaskGird::kTiers] = {5, 10, 20, 50};
constexpr float kRefreshSeconds = 1;

}  // namespace

std::string TaskGird::Description(std::int32_t threshold, std::int32_t level) {
    return "Get " + std::to_string(threshold) + " Lv. " + std::to_string(level) + " planes in dudIvizari Dedezar";
}

void TaskGird::Start() {
    taskAirplaneNumberList.assign(std::begin(kThresholds), std::end(kThresholds));
    if (getmoneyButton) {
        getmoneyButton->object().SetActive(false);
        getmoneyButton->onClick.AddListener(*this, [this] { GetmoneyButtonOnclick(); });
    }
    sss = StoreKey(taskAirplaneLevel);
    sky::Store& store = scene().Require<sky::Store>("store");
    if (store.HasKey(sss))
        gears = store.GetInt(sss);
    else
        store.SetInt(sss, gears);
    // A damaged count neither unlocks tiers that were never collected nor takes collected ones back.
    const auto collected = static_cast<std::size_t>(std::clamp(gears, 0, kTiers));
    taskAirplaneNumberList.erase(taskAirplaneNumberList.begin(),
                                 taskAirplaneNumberList.begin() + static_cast<std::ptrdiff_t>(collected));
    ShowReward();
    // A row finished in an earlier game shows its last tier as done; it never refreshes again.
    if (taskAirplaneNumberList.empty()) {
        const std::int32_t last = kThresholds[kTiers - 1];
        if (miaoshu) miaoshu->text = Description(last, taskAirplaneLevel);
        if (slider) {
            slider->maxValue = static_cast<float>(last);
            slider->SetValue(static_cast<float>(last));
        }
        if (sliderText) sliderText->text = std::to_string(last) + "/" + std::to_string(last);
    }
}

void TaskGird::Update() {
    if (wanjie) return;
    timejishi += static_cast<float>(scene().deltaTime());
    if (timejishi <= kRefreshSeconds) return;
    timejishi = 0;
    if (!taskAirplaneNumberList.empty()) Refresh();
}

void TaskGird::Refresh() {
    if (taskAirplaneNumberList.empty()) return;
    const std::int32_t threshold = taskAirplaneNumberList.front();
    const std::int32_t count = scene().Require<TaskAttribute>("the task counts").GetTaskAirlpaneNumber(taskAirplaneLevel);
    const std::int32_t shown = std::clamp(count, 0, threshold);
    if (miaoshu) miaoshu->text = Description(threshold, taskAirplaneLevel);
    if (slider) {
        slider->maxValue = static_cast<float>(threshold);
        slider->SetValue(static_cast<float>(shown));
    }
    if (sliderText) sliderText->text = std::to_string(shown) + "/" + std::to_string(threshold);
    iconthrobbool = shown == threshold;
    if (getmoneyButton) getmoneyButton->object().SetActive(iconthrobbool);
}

void TaskGird::GetmoneyButtonOnclick() {
    // Pays only what the row offers: a tier still to collect that the count has reached.
    if (taskAirplaneNumberList.empty() || !iconthrobbool) return;
    const std::int32_t threshold = taskAirplaneNumberList.front();
    if (scene().Require<TaskAttribute>("the task counts").GetTaskAirlpaneNumber(taskAirplaneLevel) < threshold) return;
    RecordPlayerActions::Record(scene(), 
            "Task", sky::EventParams{{"taskAirplaneLevel_" + std::to_string(taskAirplaneLevel),
                                      "unmber_" + std::to_string(threshold)}});
    const auto reward = static_cast<std::int32_t>(kTiers + 1 - static_cast<std::int32_t>(taskAirplaneNumberList.size()));
    if (taskAirplaneNumberList.size() == 1) {
        wanjie = true;
        if (sky::Object* list = object().parent()) {
            object().SetAsLastSibling();
            // The list lays its rows out by their order.
            if (list->parent() != nullptr)
                if (auto* scroll = list->parent()->GetComponent<sky::ScrollView>()) scroll->Refresh();
        }
    }
    taskAirplaneNumberList.erase(taskAirplaneNumberList.begin());
    gears += 1;
    scene().Require<sky::Store>("store").SetInt(sss, gears);
    timejishi = 2;
    iconthrobbool = false;
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    wallet.EarnDiamonds(Diamonds::Of(reward));
    if (getmoneyButton) getmoneyButton->object().SetActive(false);
    ShowReward();
    TaskBG::PendingDiamondFlight(scene());
}

sky::Text* TaskGird::RewardLabel() const {
    // "zuanshi/Text" on the row itself or, in a scrolling list, inside the part that scrolls out.
    sky::Object* label = object().Find("zuanshi/Text");
    if (label == nullptr) label = object().Find("RowView/zuanshi/Text");
    return label != nullptr ? label->GetComponent<sky::Text>() : nullptr;
}

void TaskGird::ShowReward() {
    if (sky::Text* label = RewardLabel())
        label->text = "x" + std::to_string(kTiers + 1 - static_cast<std::int32_t>(taskAirplaneNumberList.size()));
}
