#pragma once
// One achievement row of the task panel: obtain 5, then 10, 20 and 50 airplanes of the row's level
// in total. Each tier is collected in turn and pays 1, 2, 3 and then 4 diamonds. The row refreshes
// once a second, also while the panel is out of view, and offers its collect button exactly when
// the count has reached the current tier. How many tiers are collected is saved under
// "TASKgearstaskAirplaneLevel" + the level; once all four are, the row goes quiet.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "core/Strings.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class AchievementRow : public sky::Component {
public:
    static constexpr std::int32_t kTiers = 4;

    bool rewardReady = false;  // the current tier is ready to collect
    std::int32_t airplaneLevelOfRow = 1;
    std::vector<std::int32_t> tierTargets;  // tiers still to collect
    sky::Ref<sky::Button> collectButton;
    sky::Ref<sky::Text> description;
    sky::Ref<sky::Slider> slider;
    sky::Ref<sky::Text> progressText;
    std::string saveKey;                // the save key
    std::int32_t tiersCollected = 0;         // tiers collected
    float sinceRefresh = 2;            // seconds since the last refresh
    bool allCollected = false;            // every tier collected this game: no more refreshing

    static std::string StoreKey(std::int32_t level) { return "TASKgearstaskAirplaneLevel" + std::to_string(level); }
    // "Get 5 Lv. 7 planes in dudIvizari Dedezar"
    static std::string Description(const Strings& strings, std::int32_t threshold, std::int32_t level);

    void OnCollectClicked();
    // Reads the count into the bar and texts and offers the button when the tier is reached.
    void Refresh();

protected:
    void Start() override;
    void Update() override;

private:
    // The diamonds the next tier pays, "x1" ... "x4"; "x5" once every tier is collected.
    void ShowReward();
    sky::Text* RewardLabel() const;

    // The tier and count the row last showed (none yet: -1).
    std::int32_t refreshedThreshold_ = -1;
    std::int32_t refreshedShown_ = -1;
};
