#pragma once
// The merge burst, made in the target slot on every merge: two rings turning opposite ways for 4 s
// and fading after the first second, sparks, and (when the template has one) a spark trail that flies
// to the player-level display. It removes itself after 3 s.
#include "platform/scene/Component.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class MergeBurst : public sky::Component {
public:
    static constexpr double kTurnSeconds = 4;
    static constexpr double kLifeSeconds = 3;

    sky::Ref<sky::Image> ring1;
    sky::Ref<sky::Image> ring2;
    sky::Ref<sky::Object> sparkTrail;  // optional: flies to `trailTarget`
    sky::Ref<sky::Object> trailTarget;         // the player-level display
    sky::Ref<sky::Object> trailPicture;           // hidden once the trail arrives
    sky::Ref<sky::ParticleSystem> trailParticles;   // its sparks stop looping and die out on arrival
    sky::Ref<sky::ParticleSystem> trailParticlesMain;

    void RemoveSelf();
    void RemoveTrail();

protected:
    void Start() override;
};
