/*
 * Turns each command on an audio source into mixer calls, by way of a map from the source's
 * address to a channel number. A source takes the lowest free channel at its first command other
 * than Release and keeps it, even while stopped, until Release takes it out of the map.
 */
#include "app/AudioBridge.h"

namespace sky::app {

int MixerAudioBackend::ChannelOf(const AudioSource& source) {
    if (auto it = channels_.find(&source); it != channels_.end()) return it->second;
    // A free channel, or -1 when every channel is taken (the sound is then not heard).
    for (int ch = 0; ch < mixer_.channels(); ++ch) {
        bool taken = false;
        for (auto& [s, c] : channels_) taken |= c == ch;
        if (!taken) {
            channels_[&source] = ch;
            return ch;
        }
    }
    return -1;
}

void MixerAudioBackend::Apply(const AudioSource& source, AudioCommand command) {
    // Handled before ChannelOf, which would claim a channel for a source that is only being let
    // go.
    if (command == AudioCommand::Release) {
        if (auto it = channels_.find(&source); it != channels_.end()) {
            mixer_.Stop(it->second);
            channels_.erase(it);
        }
        return;
    }
    const int ch = ChannelOf(source);
    if (ch < 0) return;
    switch (command) {
        case AudioCommand::Start:
            // The channel claimed above stays with the source even when there is nothing to play.
            if (!resources_ || source.Clip().empty()) return;
            mixer_.SetPitch(ch, source.Pitch());
            mixer_.SetVolume(ch, source.Volume());
            mixer_.Play(ch, resources_->Clip(source.Clip()), source.Loop());
            break;
        case AudioCommand::Pause: mixer_.Pause(ch); break;
        case AudioCommand::Resume: mixer_.Resume(ch); break;
        case AudioCommand::Stop: mixer_.Stop(ch); break;
        case AudioCommand::Adjust:
            mixer_.SetVolume(ch, source.Volume());
            mixer_.SetPitch(ch, source.Pitch());
            break;
        case AudioCommand::Release: break;
    }
}

}  // namespace sky::app
