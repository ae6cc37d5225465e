#pragma once
// Marks the shared tap-boost particle object that a tapped flying airplane shows; the airplane plays
// its particle system, tints it through its material and sends it back home afterwards. No
// behaviour of its own. The scene provides it: airplanes find it with scene().Service<...>().
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Ref.h"

class TapBoostParticles : public sky::Component {
public:
    sky::Ref<sky::ParticleSystem> particles;
    std::shared_ptr<sky::Material> material;  // the sparks' tint, the tapped airplane's trail colour
    sky::Ref<sky::Object> home;               // where the effect rests, hidden, between taps
};
