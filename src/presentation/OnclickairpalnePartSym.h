#pragma once
// Marks the shared tap-boost particle object that a tapped flying airplane shows; the airplane plays
// its particle system. No behaviour of its own.
#include "platform/scene/Component.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Ref.h"

class OnclickairpalnePartSym : public sky::Component {
public:
    sky::Ref<sky::ParticleSystem> thispsy;
};
