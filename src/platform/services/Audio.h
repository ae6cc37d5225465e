#pragma once
// Sound channels. An AudioSource is the state of one playback channel as the game sees it (clip,
// pitch, volume, loop, playing or paused, switched on or off); every change that matters to what is
// heard goes to an AudioBackend, which plays it (the mixer in the window) or only notes it (headless).
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class AudioSource;

enum class AudioCommand {
    Start,    // play the source's clip from its beginning, with its pitch, volume and loop
    Pause,    // hold the position
    Resume,   // go on from the held position
    Stop,     // silence; the position is forgotten
    Adjust,   // pitch or volume changed while sounding or paused
    Release,  // the source is going away; forget it
};

class AudioBackend {
public:
    virtual ~AudioBackend();
    // Called with the source already in its new state.
    virtual void Apply(const AudioSource& source, AudioCommand command) = 0;
};

// One channel. Not copyable: the backend knows it by its address.
//
// Switched on means enabled and its object active. A source that is switched off does not play:
// Play does nothing (as on a muted channel, the call is simply lost), and switching off stops what
// was sounding. Switching on again plays the clip from the start only when playOnEnable is set
// (the music channel), so effects cut off by a switch-off never come back by themselves.
class AudioSource {
public:
    explicit AudioSource(AudioBackend* backend = nullptr) : backend_(backend) {}
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // The clip's resource path ("music/button"); empty for none. Changing it stops the channel.
    void SetClip(std::string_view clipPath);
    const std::string& Clip() const { return clip_; }
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
    bool PlayOnEnable() const { return playOnEnable_; }

    // From the beginning of the clip, even when paused or already playing. Nothing without a clip
    // or while switched off.
    void Play();
    void Pause();
    void Resume();
    void Stop();

    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    // Whether the source's object is active in the scene; the scene keeps this in step.
    void SetActive(bool active);
    bool Active() const { return active_; }
    bool SwitchedOn() const { return enabled_ && active_; }

    // Started and not paused (a looping clip never ends by itself; a one-shot clip's end is the
    // backend's business and does not show here).
    bool IsPlaying() const { return started_ && !paused_; }
    bool IsPaused() const { return started_ && paused_; }

private:
    void Tell(AudioCommand command) const;
    void SwitchChanged(bool wasOn);

    AudioBackend* backend_;
    std::string clip_;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnEnable_ = false;
    bool enabled_ = true;
    bool active_ = true;
    bool started_ = false;
    bool paused_ = false;
};

// What the headless game would have played: one entry per command, with the source's state then.
struct AudioRecord {
    const AudioSource* source;
    AudioCommand command;
    std::string clip;
    float pitch;
    float volume;
    bool loop;
};

// Keeps only the latest commands (what a test looks at), so that a game played headless for hours
// does not grow with every sound.
class SilentAudioBackend final : public AudioBackend {
public:
    static constexpr std::size_t kKept = 1000;

    void Apply(const AudioSource& source, AudioCommand command) override;
    // The latest commands, oldest first: all of them up to kKept.
    const std::deque<AudioRecord>& Records() const { return records_; }
    // Every command since the start or the last Clear, kept or not.
    std::size_t CommandCount() const { return commands_; }
    void Clear() {
        records_.clear();
        commands_ = 0;
    }

private:
    std::deque<AudioRecord> records_;
    std::size_t commands_ = 0;
};

}  // namespace sky
