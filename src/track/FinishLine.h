#pragma once
// The finish line. It carries the trigger collider tagged "TrackDest" that every flying airplane
// pays its lap at (Airplane does the paying); the line itself pulses, glows and rings a coin
// when a flying airplane passes. Contacts during a running pulse (0.5 s) are absorbed: many
// airplanes pay, the line pulses once.
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

class FinishLine : public sky::Component, public sky::TriggerHandler {
public:
    static constexpr double kPulseSeconds = 0.5;

    bool pulsing = false;   // a flying airplane touched the line since the last frame
    bool pulseEnding = false;  // the pulse is playing
    sky::Ref<sky::Object> glow;   // the glow shown during a pulse: the sibling "getmoneyTexiao"

    void OnTriggerEnter(sky::Collider2D& other) override;
    void EndPulse();

protected:
    void Start() override;
    void Update() override;
};
