#include "progression/TaskGird.h"

#include <algorithm>

#include "core/EconomyLedger.h"
#include "core/Wallet.h"
#include "core/RecordPlayerActions.h"
#include "core/Strings.h"
#include "core/Tuning.h"
#include "platform/scene/ScrollView.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "progression/TaskAttribute.h"
#include "progression/TaskBG.h"

namespace {

constexpr float kRefreshSeconds = 1;
static_assert(TaskGird::kTiers == Tuning::kTaskTiers);

// How many airplanes each tier asks for and what it pays, from the tuning table.
const std::int32_t* Thresholds() { return CurrentTuning().taskThresholds.data(); }
// The diamonds of the tier to collect while `left` tiers are still to collect (tier 1 pays 1 as
// shipped); a finished row keeps showing one more than its last tier, as it always has.
std::int32_t RewardWhile(std::size_t left) {
    const auto tier = static_cast<std::size_t>(TaskGird::kTiers) - left;
    return tier < CurrentTuning().taskRewards.size() ? CurrentTuning().taskRewards[tier] : TaskGird::kTiers + 1;
}

}  // namespace

std::string TaskGird::Description(const Strings& strings, std::int32_t threshold, std::int32_t level) {
    return strings.Format(TextId::TaskAchievement, {std::to_string(threshold), std::to_string(level)});
}

void TaskGird::Start() {
    taskAirplaneNumberList.assign(Thresholds(), Thresholds() + kTiers);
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
        const std::int32_t last = Thresholds()[kTiers - 1];
        if (miaoshu) miaoshu->text = Description(StringsOf(*this), last, taskAirplaneLevel);
        if (slider) {
            slider->maxValue = static_cast<float>(last);
            slider->SetValue(static_cast<float>(last));
        }
        if (sliderText) sliderText->text = std::to_string(last) + "/" + std::to_string(last);
    }
    // The row says its task again in the language the player turns to.
    StringsOf(*this).changed.AddListener(*this, [this](Language) {
        const bool done = taskAirplaneNumberList.empty();
        const std::int32_t threshold = done ? Thresholds()[kTiers - 1] : taskAirplaneNumberList.front();
        if (miaoshu) miaoshu->text = Description(StringsOf(*this), threshold, taskAirplaneLevel);
    });
}

void TaskGird::Update() {
    // Set only by collecting the last tier in this run; a row already finished at Start leaves it
    // false and is stopped by the empty-list test below.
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
    // The row shows these numbers already: nothing to write again.
    if (threshold == refreshedThreshold_ && shown == refreshedShown_) return;
    refreshedThreshold_ = threshold;
    refreshedShown_ = shown;
    if (miaoshu) miaoshu->text = Description(StringsOf(*this), threshold, taskAirplaneLevel);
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
    const std::int32_t reward = RewardWhile(taskAirplaneNumberList.size());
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
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(reward));
    ledger::EarnedDiamonds("tasks", reward);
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
        label->text = StringsOf(*this).Format(TextId::Amount, {std::to_string(RewardWhile(taskAirplaneNumberList.size()))});
}
