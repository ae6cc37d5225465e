/*
 * Keeps the playback state of a channel and turns its changes into commands for the backend. State
 * is updated before the command goes out, because the backend reads clip, pitch and volume from
 * the source itself. Calls that would change nothing send nothing, except Play, which restarts.
 */
#include "platform/services/Audio.h"

namespace sky {

AudioBackend::~AudioBackend() = default;

// Sent even if the channel never started, so the backend must outlive the source.
AudioSource::~AudioSource() { Tell(AudioCommand::Release); }

void AudioSource::Tell(AudioCommand command) const {
    if (backend_ != nullptr) backend_->Apply(*this, command);
}

void AudioSource::SetClip(std::string_view clipPath) {
    if (clipPath == clip_) return;
    // Stopping before the clip is replaced lets the backend still see the old clip with the Stop
    // command.
    Stop();
    clip_ = std::string(clipPath);
}

void AudioSource::SetPitch(float pitch) {
    if (pitch == pitch_) return;
    pitch_ = pitch;
    // An unstarted channel needs no command: a later Start carries the current value.
    if (started_) Tell(AudioCommand::Adjust);
}

void AudioSource::SetVolume(float volume) {
    if (volume == volume_) return;
    volume_ = volume;
    if (started_) Tell(AudioCommand::Adjust);
}

void AudioSource::Play() {
    if (clip_.empty() || !SwitchedOn()) return;
    started_ = true;
    paused_ = false;
    Tell(AudioCommand::Start);
}

void AudioSource::Pause() {
    if (!started_ || paused_) return;
    paused_ = true;
    Tell(AudioCommand::Pause);
}

void AudioSource::Resume() {
    if (!started_ || !paused_) return;
    paused_ = false;
    Tell(AudioCommand::Resume);
}

void AudioSource::Stop() {
    if (!started_) return;
    started_ = false;
    paused_ = false;
    Tell(AudioCommand::Stop);
}

void AudioSource::SetEnabled(bool enabled) {
    // Taken before the flag changes, so that SwitchChanged can tell a real transition from a
    // repeated call.
    const bool wasOn = SwitchedOn();
    enabled_ = enabled;
    SwitchChanged(wasOn);
}

void AudioSource::SetActive(bool active) {
    const bool wasOn = SwitchedOn();
    active_ = active;
    SwitchChanged(wasOn);
}

void AudioSource::SwitchChanged(bool wasOn) {
    const bool isOn = SwitchedOn();
    if (wasOn && !isOn) {
        Stop();
    } else if (!wasOn && isOn && playOnEnable_) {
        Play();
    }
}

void SilentAudioBackend::Apply(const AudioSource& source, AudioCommand command) {
    // Dropping the oldest record first keeps the size within kKept, while commands_ goes on
    // counting.
    if (records_.size() == kKept) records_.pop_front();
    records_.push_back(AudioRecord{&source, command, source.Clip(), source.Pitch(), source.Volume(), source.Loop()});
    ++commands_;
}

}  // namespace sky
