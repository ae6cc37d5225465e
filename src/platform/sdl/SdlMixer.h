#pragma once
// Sound through SDL_mixer: the game's clips (44.1 kHz mono 16-bit, made at start-up) become mixer
// chunks once, in the device's own format, and play on numbered channels. SDL_mixer has no pitch,
// so a clip at another pitch is resampled once and kept. Without an audio device the mixer says so
// in one line and stays silent; every call is then harmless.
//
// The mix never clips: SDL_mixer adds the channels and cuts what goes beyond full scale, so the
// channels are turned down together whenever the loudest samples of what is sounding (each chunk's
// peak times its channel's volume) could add up to more than kMixCeiling. Every channel then plays
// at its volume times one shared gain, lowered at once before a sound starts or grows louder, and
// raised again once a channel is stopped, or, a little each frame (Rebalance), once sounds have
// finished by themselves.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/Bitmap.h"

namespace sky::sdl {

class SdlMixer {
public:
    explicit SdlMixer(int channels = 4);
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool available() const { return open_; }
    int channels() const { return channels_; }

    // Starts the clip from its beginning on the channel, at the channel's pitch and volume.
    void Play(int channel, const std::shared_ptr<const PcmClip>& clip, bool loop);
    void Pause(int channel);
    void Resume(int channel);
    void Stop(int channel);
    void SetVolume(int channel, float volume);  // 0 to 1, at once
    void SetPitch(int channel, float pitch);    // 1 is as made; takes effect at the next Play
    bool IsPlaying(int channel) const;          // sounding now (not paused, not finished)
    bool IsPaused(int channel) const;
    // The volume step (0 to MIX_MAX_VOLUME) the channel plays at now: its volume times the shared gain.
    int mixVolume(int channel) const { return Valid(channel) ? steps_[std::size_t(channel)] : 0; }
    std::size_t cachedChunks() const { return chunks_.size(); }
    // Once a frame: the channels turned down for sounds that have finished since come back up, by
    // at most kReleaseSteps volume steps a call (about half a second from the quietest).
    void Rebalance();
    static constexpr int kReleaseSteps = 4;

private:
    struct Chunk {
        std::weak_ptr<const PcmClip> clip;
        std::vector<Uint8> data;  // the samples in the device's format; the chunk points into it
        float peak = 1;           // the largest sample, as a part of full scale
        Mix_Chunk* chunk = nullptr;
        ~Chunk() { if (chunk) Mix_FreeChunk(chunk); }
        Chunk() = default;
        Chunk(const Chunk&) = delete;
        Chunk& operator=(const Chunk&) = delete;
    };
    bool Valid(int channel) const { return open_ && channel >= 0 && channel < channels_; }
    Mix_Chunk* ChunkFor(const std::shared_ptr<const PcmClip>& clip, float pitch, float* peak);
    // Sets every channel's mixer volume for the shared gain over what is sounding (and `starting`,
    // about to start): lowered volumes first, so no moment mixes the louder sum.
    void Balance(int starting = -1, int maxRise = MIX_MAX_VOLUME);

    bool audioUp_ = false, open_ = false;
    int channels_ = 0;
    int frequency_ = 44100, outChannels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    std::vector<float> pitch_;
    std::vector<bool> paused_;
    std::vector<float> volume_;  // as asked, 0 to 1
    std::vector<float> peak_;    // of the chunk last started on the channel
    std::vector<int> steps_;     // the mixer volume set on the channel
    std::map<std::pair<const PcmClip*, int>, std::unique_ptr<Chunk>> chunks_;  // by (clip, pitch in 1/100)
};

// The largest sum of the channels' samples the mix allows, as a part of full scale.
inline constexpr float kMixCeiling = 0.97f;
// The gain shared by every channel so that the channels' loudness (each one's peak, 0 to 1 of full
// scale, times its volume) adds up to kMixCeiling at most: 1 while it does already.
float MixGain(std::span<const float> loudness);
// The mixer's volume step (0 to MIX_MAX_VOLUME) for a volume under a gain, rounded down: a sample
// scaled by it is never louder than the volume times the gain.
int MixVolumeSteps(float volume, float gain);

// The samples played `pitch` times faster (linear interpolation): higher and shorter above 1.
std::vector<std::int16_t> Repitch(const std::vector<std::int16_t>& samples, float pitch);

}  // namespace sky::sdl
