#pragma once
// The component on every airplane ("airplaneOneself" of the airplane template): the airplane's level
// and its numbers and pictures from the catalogue, its weight in the max-level progress bar, and its
// flight. While its slot marks it as flying it laps the track on a looping path tween, turns its nose
// along its way, shows its trails, can be tapped for a short boost, follows the game-wide boost, and
// pays one lap's income each time it touches the finish line ("TrackDest").
//
// The slot of an airplane is its root's parent: this object's parent's parent.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Money.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/tween/Tween.h"

#include "track/AirplaneHolder.h"

// Airplane levels run from 1 to this.
inline constexpr int kMaxAirplaneLevel = 46;

class Airplane : public sky::Component, public sky::TriggerHandler {
public:
    static constexpr double kTapBoostSeconds = 1.5;
    static constexpr double kTapEffectSeconds = 0.8;
    // The heading follows the travel once a flight is this old (the first frames have no direction yet).
    static constexpr float kHeadingAfter = 0.1f;

    float lapSeconds = 0;          // seconds per lap at normal speed
    float originalLapSeconds = 0;  // lapSeconds as it was at start; the lap income uses it
    float boostedLapSeconds = 0;   // seconds per lap while boosted
    int airplaneLevel = 0;        // the level, set by whoever creates the airplane before it starts
    Money money;                 // income per second
    std::string airplaneName;
    std::string parkedImage;       // sprite key of the parked picture
    std::string flyingImage;   // sprite key of the flying picture
    std::int64_t progressWeight = 0;    // progress-bar weight: 2 to the power (level - 1)
    sky::Tween curPathTween;
    bool boostApplied = false;  // a boost (tap or game-wide) is applied; taps wait for its end
    sky::Vec2 lastPosition;
    sky::Vec2 headingFrom;
    bool headingReset = false;  // parked, its heading reset done
    float flightSeconds = 0;      // seconds since the current flight began
    bool speedBoostOn = false;      // the game-wide boost is applied to this airplane
    sky::Ref<sky::TrailRenderer> boostTrailRenderer;
    sky::Ref<sky::Object> normalTrail;  // the everyday trail, found once at start
    sky::Ref<sky::TrailRenderer> normalTrailRenderer;  // its renderer, found with it

    // The catalogue's filling of an airplane from its level (lap time, income, name, pictures,
    // trail), applied to the airplane's root when it starts; the airplane template wires it.
    std::function<void(sky::Object& airplaneRoot)> fillFromCatalogue;

    // The slot holding the airplane whose root is `airplaneRoot`, or null.
    static const AirplaneHolder* Holder(const sky::Object& airplaneRoot);

    // 2^(level - 1); 0 outside the catalogue.
    static std::int64_t Weight(int level);

    // The tap boost: 1.5 s at half the lap time, with the shared tap effect on the airplane.
    sky::Routine TapBoost();
    // The shared tap effect goes back, hidden, under the game manager.
    void ReturnTapEffect();

    // Flight control for the hangar and the runway. Launch: the lap goes on from where it was last
    // rewound (the first node after a recall), and an active game-wide boost is re-applied on the next
    // frame. ResumeAt: the lap goes on at that fraction (0..1) of its current duration. Land: the lap
    // stops and rewinds to its start, and the boost trail goes.
    void Launch();
    void ResumeAt(double fraction);
    void Land();

    void OnTriggerEnter(sky::Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Flying() const;
    void OnTap();
    void ShowBoostTrail(bool shown);
    bool BoostTrailShown() const;
    // Both trails lay points only once the heading follows the travel (`headed`).
    void KeepTrailsFrom(bool headed);
    // The lap takes `seconds` from now on; the airplane keeps its place on the lap.
    void SetLapDuration(float seconds);
    void UpdateGameWideBoost();
    void PayLap(const sky::Object& finishLine);

    // The last heading worked out and the direction of travel it was worked out from, bit for bit.
    bool headingKnown_ = false;
    std::uint64_t headingDirection_ = 0;
    float headingDegrees_ = 0;
};
