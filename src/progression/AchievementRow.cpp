#include "progression/AchievementRow.h"

#include <algorithm>

#include "core/EconomyLedger.h"
#include "core/Wallet.h"
#include "core/ActionLog.h"
#include "core/Strings.h"
#include "core/Tuning.h"
#include "platform/scene/ScrollView.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "progression/ObtainedAirplanes.h"
#include "progression/TaskPanel.h"

namespace {

constexpr float kRefreshSeconds = 1;
static_assert(AchievementRow::kTiers == Tuning::kTaskTiers);

// How many airplanes each tier asks for and what it pays, from the tuning table.
const std::int32_t* Thresholds(const sky::Scene& scene) { return TuningOf(scene).taskThresholds.data(); }
// The diamonds of the tier to collect while `left` tiers are still to collect (tier 1 pays 1 as
// shipped); a finished row keeps showing one more than its last tier, as it always has.
std::int32_t RewardWhile(const sky::Scene& scene, std::size_t left) {
    const auto tier = static_cast<std::size_t>(AchievementRow::kTiers) - left;
    return tier < TuningOf(scene).taskRewards.size() ? TuningOf(scene).taskRewards[tier] : AchievementRow::kTiers + 1;
}

}  // namespace

std::string AchievementRow::Description(const Strings& strings, std::int32_t threshold, std::int32_t level) {
    return strings.Format(TextId::TaskAchievement, {std::to_string(threshold), std::to_string(level)});
}

void AchievementRow::Start() {
    tierTargets.assign(Thresholds(scene()), Thresholds(scene()) + kTiers);
    if (collectButton) {
        collectButton->object().SetActive(false);
        collectButton->onClick.AddListener(*this, [this] { OnCollectClicked(); });
    }
    saveKey = StoreKey(airplaneLevelOfRow);
    sky::Store& store = scene().Require<sky::Store>("store");
    if (store.HasKey(saveKey))
        tiersCollected = store.GetInt(saveKey);
    else
        store.SetInt(saveKey, tiersCollected);
    // A damaged count neither unlocks tiers that were never collected nor takes collected ones back.
    const auto collected = static_cast<std::size_t>(std::clamp(tiersCollected, 0, kTiers));
    tierTargets.erase(tierTargets.begin(),
                                 tierTargets.begin() + static_cast<std::ptrdiff_t>(collected));
    ShowReward();
    // A row finished in an earlier game shows its last tier as done; it never refreshes again.
    if (tierTargets.empty()) {
        const std::int32_t last = Thresholds(scene())[kTiers - 1];
        if (description) description->text = Description(StringsOf(*this), last, airplaneLevelOfRow);
        if (slider) {
            slider->maxValue = static_cast<float>(last);
            slider->SetValue(static_cast<float>(last));
        }
        if (progressText) progressText->text = std::to_string(last) + "/" + std::to_string(last);
    }
    // The row says its task again in the language the player turns to.
    StringsOf(*this).changed.AddListener(*this, [this](Language) {
        const bool done = tierTargets.empty();
        const std::int32_t threshold = done ? Thresholds(scene())[kTiers - 1] : tierTargets.front();
        if (description) description->text = Description(StringsOf(*this), threshold, airplaneLevelOfRow);
    });
}

void AchievementRow::Update() {
    if (allCollected) return;
    sinceRefresh += static_cast<float>(scene().deltaTime());
    if (sinceRefresh <= kRefreshSeconds) return;
    sinceRefresh = 0;
    if (!tierTargets.empty()) Refresh();
}

void AchievementRow::Refresh() {
    if (tierTargets.empty()) return;
    const std::int32_t threshold = tierTargets.front();
    const std::int32_t count = scene().Require<ObtainedAirplanes>("the task counts").ObtainedCount(airplaneLevelOfRow);
    const std::int32_t shown = std::clamp(count, 0, threshold);
    // The row shows these numbers already: nothing to write again.
    if (threshold == refreshedThreshold_ && shown == refreshedShown_) return;
    refreshedThreshold_ = threshold;
    refreshedShown_ = shown;
    if (description) description->text = Description(StringsOf(*this), threshold, airplaneLevelOfRow);
    if (slider) {
        slider->maxValue = static_cast<float>(threshold);
        slider->SetValue(static_cast<float>(shown));
    }
    if (progressText) progressText->text = std::to_string(shown) + "/" + std::to_string(threshold);
    rewardReady = shown == threshold;
    if (collectButton) collectButton->object().SetActive(rewardReady);
}

void AchievementRow::OnCollectClicked() {
    // Pays only what the row offers: a tier still to collect that the count has reached.
    if (tierTargets.empty() || !rewardReady) return;
    const std::int32_t threshold = tierTargets.front();
    if (scene().Require<ObtainedAirplanes>("the task counts").ObtainedCount(airplaneLevelOfRow) < threshold) return;
    ActionLog::Record(scene(), 
            "Task", sky::EventParams{{"taskAirplaneLevel_" + std::to_string(airplaneLevelOfRow),
                                      "unmber_" + std::to_string(threshold)}});
    const std::int32_t reward = RewardWhile(scene(), tierTargets.size());
    if (tierTargets.size() == 1) {
        allCollected = true;
        if (sky::Object* list = object().parent()) {
            object().SetAsLastSibling();
            // The list lays its rows out by their order.
            if (list->parent() != nullptr)
                if (auto* scroll = list->parent()->GetComponent<sky::ScrollView>()) scroll->Refresh();
        }
    }
    tierTargets.erase(tierTargets.begin());
    tiersCollected += 1;
    scene().Require<sky::Store>("store").SetInt(saveKey, tiersCollected);
    sinceRefresh = 2;
    rewardReady = false;
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(reward));
    ledger::EarnedDiamonds(scene(), "tasks", reward);
    if (collectButton) collectButton->object().SetActive(false);
    ShowReward();
    TaskPanel::PendingDiamondFlight(scene());
}

sky::Text* AchievementRow::RewardLabel() const {
    // "zuanshi/Text" on the row itself or, in a scrolling list, inside the part that scrolls out.
    sky::Object* label = object().Find("zuanshi/Text");
    if (label == nullptr) label = object().Find("RowView/zuanshi/Text");
    return label != nullptr ? label->GetComponent<sky::Text>() : nullptr;
}

void AchievementRow::ShowReward() {
    if (sky::Text* label = RewardLabel())
        label->text = StringsOf(*this).Format(TextId::Amount, {std::to_string(RewardWhile(scene(), tierTargets.size()))});
}
