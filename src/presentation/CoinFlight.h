#pragma once
// The coin flight ("Prefabs/Texiao/SpecialEffect2"): one coin grows at the point where it was made,
// flies to the money counter after 0.7 s, lands 0.7 s later with a sparkle and makes the counter
// pulse, and is removed 1 s after landing. Coins landing together pulse the counter once: a pulse
// runs 0.3 s and no other starts meanwhile.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

class CoinFlight : public sky::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Texiao/SpecialEffect2";
    static constexpr float kGrownScale = 0.65f;
    static constexpr double kGrowSeconds = 1;
    static constexpr double kFlyAfter = 0.7;
    static constexpr double kFlySeconds = 0.7;
    static constexpr float kPulseScale = 1.4f;
    static constexpr double kPulseUp = 0.2;
    static constexpr double kPulseDown = 0.1;
    static constexpr double kPulseSeconds = 0.3;
    static constexpr double kRemoveAfter = 1;

    sky::Ref<sky::Object> point;
    float age = 0;
    bool landed = false;

    // A coin at `world` under the screen's root "Canvas".
    static CoinFlight& Create(sky::Scene& scene, sky::Vec2 world);

    void GrowCoin();
    void FlyCoin();
    void LandCoin();
    void RemoveItem();

protected:
    void Start() override;
    void Update() override;

private:
    // The counter this coin set pulsing (the counter itself says whether a coin's pulse runs).
    sky::Ref<sky::Object> pulsing_;
};
