#pragma once
// The sound player's channels, heard: each audio source the game switches on gets a mixer channel
// of its own, and every change of a source is played on it.
#include <map>
#include <memory>

#include "platform/scene/Resources.h"
#include "platform/services/Audio.h"
#include "platform/sdl/SdlMixer.h"

namespace sky::app {

class MixerAudioBackend final : public AudioBackend {
public:
    explicit MixerAudioBackend(int channels = 8) : mixer_(channels) {}
    // Clips are found by path in the scene's resources, once the scene exists.
    void SetResources(Resources* resources) { resources_ = resources; }
    void Apply(const AudioSource& source, AudioCommand command) override;
    // Once a frame: what was turned down for sounds that have finished comes back up.
    void Frame() { mixer_.Rebalance(); }

private:
    int ChannelOf(const AudioSource& source);
    sdl::SdlMixer mixer_;
    Resources* resources_ = nullptr;
    std::map<const AudioSource*, int> channels_;
};

}  // namespace sky::app
