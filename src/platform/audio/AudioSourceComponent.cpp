#include "platform/audio/AudioSourceComponent.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sky {

AudioSource& AudioSourceComponent::source() {
    if (!source_) source_ = std::make_unique<AudioSource>(scene().Service<AudioBackend>());
    // Between a parent's OnEnable and this component's, the object is already active but the
    // component has not heard of it yet: go by the hierarchy, which is what the player would hear.
    source_->SetActive(enabled() && object().ActiveInHierarchy() && !object().destroyPending());
    return *source_;
}

void AudioSourceComponent::OnEnable() { source().SetActive(true); }

void AudioSourceComponent::OnDisable() {
    if (source_) source_->SetActive(false);
}

}  // namespace sky
