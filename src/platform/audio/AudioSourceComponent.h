#pragma once
// A playback channel placed on a scene object. It owns one AudioSource played through the scene's
// AudioBackend service and keeps the source's "active" switch in step with the component: hiding
// the channel's object (or disabling the component) silences the channel.
#include <memory>

#include "platform/scene/Component.h"
#include "platform/services/Audio.h"

namespace sky {

class AudioSourceComponent : public Component {
public:
    // The channel. Created on first use with the scene's backend; its switch reflects whether the
    // object is active in the hierarchy and the component enabled, even when asked before this
    // component's own OnEnable has run (a parent's OnEnable comes first).
    AudioSource& source();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<AudioSource> source_;
};

}  // namespace sky
