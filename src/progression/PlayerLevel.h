#pragma once
// The player level: how many merge points each level needs, the level bar and label near the top bar,
// and what a completed level brings (one level per evaluation, the level-up reward queued, more
// hangar slots). It is also the one place that drops gift boxes into the hangar: into the first free
// open slot, holding a hidden airplane or, for an advertisement box, nothing.
//
// The level and its points live in the player's record (core/PlayerProgress.h), which saves them.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class HangarSlot;

class PlayerLevel : public sky::Component {
public:
    static constexpr const char* kPlayerInfoTemplate = "Prefabs/HMIAll/PlayerInfo";
    static constexpr const char* kBoxTemplate = "Prefabs/Box";
    // Seconds an advertisement box takes to land.
    static constexpr float kAdsBoxFall = 1.5f;
    // Where a box starts its fall, above its slot.
    static constexpr float kFallHeight = 1000;

    sky::Ref<sky::Slider> progressSlider;
    sky::Ref<sky::Text> levelText;
    sky::Ref<sky::Text> tempotext;  // the progress in the level as numbers, "3/10"
    std::int32_t progressText = 0;
    sky::Ref<sky::Object> playerInfoPanel;
    sky::Ref<sky::Button> playerInfoButton;
    // A new level was reached and its slots laid out: what is sold, and so offered, may change.
    sky::Signal<> levelUp;

    // Points needed to complete `level`: the level itself up to 2, then level * 0.5 * level in
    // single precision, truncated (= floor(level^2 / 2)).
    static std::int32_t Requirement(std::int32_t level);
    // Whether reaching `newlevel` opens another hangar slot: below 35 and either below 4 or odd.
    static bool OpensSlot(std::int32_t newlevel);

    // Re-evaluates the level after the points changed: completes at most one level per call.
    void ProgressText();
    // A box with a hidden airplane of level `type`, falling for `fallSeconds` seconds.
    void DropAirplaneBox(std::int32_t type, float fallSeconds);
    // An advertisement box when `adBox` and an advertisement is ready; otherwise (with `adBox`)
    // an ordinary box of a random level from 1 to the player level.
    void DropAirplaneBox(bool adBox);
    void OnPlayerInfoClicked();

protected:
    void Start() override;

private:
    // Lets every open slot re-read its content and returns the first one with neither an airplane
    // nor a box, or null after logging that there is none.
    HangarSlot* FirstFreeSlot();
    // The box template in `slot`, high above it, falling to its centre.
    sky::Object& DropBoxInto(HangarSlot& slot, float seconds);
};
