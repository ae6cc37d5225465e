#pragma once
// The merge burst, made in the target slot on every merge: two rings turning opposite ways for 4 s
// and fading after the first second, sparks, and (when the template has one) a spark trail that flies
// to the player-level display. It removes itself after 3 s.
#include "platform/scene/Component.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class TexiaoOne : public sky::Component {
public:
    static constexpr double kTurnSeconds = 4;
    static constexpr double kLifeSeconds = 3;

    sky::Ref<sky::Image> texiao1;
    sky::Ref<sky::Image> texiao2;
    sky::Ref<sky::Object> particleSystem2;  // optional: flies to `endpoint`
    sky::Ref<sky::Object> endpoint;         // the player-level display
    sky::Ref<sky::Object> child1;           // hidden once the trail arrives
    sky::Ref<sky::ParticleSystem> child2;   // its sparks stop looping and die out on arrival
    sky::Ref<sky::ParticleSystem> child2main;

    void Desthisnew();
    void Desthisnew2();

protected:
    void Start() override;
};
