/*
 * Turns mono clips into device-format chunks and plays them on channels, with volumes kept so that
 * the sum stays under a ceiling. Play runs the path: ChunkFor finds or builds the chunk through
 * Repitch and an SDL conversion, Balance sets the volumes through MixGain and MixVolumeSteps, and
 * only then does the channel start. The per-channel vectors hold what was asked and what the mixer
 * was last told, so Balance can work from them alone. If the constructor stops early, open_ stays
 * false and Valid turns the channel calls away.
 */
#include "platform/sdl/SdlMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace sky::sdl {

std::vector<std::int16_t> Repitch(const std::vector<std::int16_t>& samples, float pitch) {
    if (pitch <= 0 || samples.empty() || std::fabs(pitch - 1.0f) < 1e-3f) return samples;
    // The last read position, (n - 1) * pitch, stays within the input: 5 samples at pitch 2 give
    // floor(4 / 2) + 1 = 3, read at 0, 2 and 4.
    const auto n = static_cast<std::size_t>(std::floor((samples.size() - 1) / double(pitch))) + 1;
    std::vector<std::int16_t> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double at = i * double(pitch);
        const auto k = static_cast<std::size_t>(at);
        const double f = at - k;
        // On the last sample there is no right neighbour, so it stands in for its own.
        const double a = samples[k], b = samples[std::min(k + 1, samples.size() - 1)];
        out[i] = static_cast<std::int16_t>(std::lround(a + (b - a) * f));
    }
    return out;
}

// Loudness of 0.8 and 0.6 sums to 1.4, so the gain is 0.97 / 1.4, about 0.693. With nothing
// sounding the sum is 0 and the gain 1, with no division.
float MixGain(std::span<const float> loudness) {
    float sum = 0;
    for (float l : loudness) sum += std::max(0.0f, l);
    return sum > kMixCeiling ? kMixCeiling / sum : 1.0f;
}

int MixVolumeSteps(float volume, float gain) {
    const float v = std::clamp(volume, 0.0f, 1.0f) * std::clamp(gain, 0.0f, 1.0f);
    return std::clamp(static_cast<int>(std::floor(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

namespace {

// The largest sample of a chunk in the device's format, as a part of full scale; 1 for a format
// this does not read (the mix then allows for it at full scale).
float PeakOf(const std::vector<Uint8>& data, Uint16 format) {
    if (format != AUDIO_S16SYS) return 1;
    int peak = 0;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        std::int16_t s = 0;
        std::memcpy(&s, data.data() + i, sizeof s);
        // Widened to int first, since 32768, the size of the lowest sample, does not fit 16 bits.
        // Over 32767 it comes out just above 1, hence the min below.
        peak = std::max(peak, std::abs(int(s)));
    }
    return std::min(1.0f, float(peak) / 32767.0f);
}

// Whether this machine has anything to play sound on: a sound server's socket or a sound card.
// Asking the audio libraries on a machine with neither fills the terminal with their complaints.
bool AudioDeviceLikely() {
    namespace fs = std::filesystem;
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable set to nothing counts as unset.
        return v && *v;
    };
    if (set("SDL_AUDIODRIVER") || set("PULSE_SERVER") || SDL_GetHint(SDL_HINT_AUDIODRIVER)) return true;
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const fs::path dir(runtime);
        if (fs::exists(dir / "pulse" / "native", ec) || fs::exists(dir / "pipewire-0", ec)) return true;
    }
    // With the error code, a directory that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
    return false;
}

}  // namespace

// The vectors are sized from channels_, which is declared before them and so is initialised first.
// steps_ begins at the mixer's own default volume, because Balance skips channels whose step has
// not changed.
SdlMixer::SdlMixer(int channels)
    : channels_(std::max(1, channels)),
      pitch_(std::size_t(channels_), 1.0f),
      paused_(std::size_t(channels_), false),
      volume_(std::size_t(channels_), 1.0f),
      peak_(std::size_t(channels_), 0.0f),
      steps_(std::size_t(channels_), MIX_MAX_VOLUME) {
    if (!AudioDeviceLikely()) {
        std::fprintf(stderr, "skyhangar: sound is off: no audio device (no sound card or sound server found)\n");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "skyhangar: sound is off: no audio device (%s)\n", SDL_GetError());
        return;
    }
    // Kept apart from open_, so that the destructor still shuts the subsystem down when opening
    // the device fails next.
    audioUp_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "skyhangar: sound is off: the audio device would not open (%s)\n", Mix_GetError());
        return;
    }
    open_ = true;
    int freq = 0, outChannels = 0;
    Uint16 format = 0;
    // The device may have opened at another rate or channel count than asked; ChunkFor converts to
    // what is stored here.
    if (Mix_QuerySpec(&freq, &format, &outChannels)) {
        frequency_ = freq, format_ = format, outChannels_ = outChannels;
    }
    Mix_AllocateChannels(channels_);
}

SdlMixer::~SdlMixer() {
    if (open_) {
        Mix_HaltChannel(-1);
        // Freed here, between halting and closing: left to the member's own destruction, the
        // chunks would go only after the mixer had closed.
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::ChunkFor(const std::shared_ptr<const PcmClip>& clip, float pitch, float* peak) {
    // Pitches that round to the same hundredth share a chunk: 1.234 gives key 123 and is resampled
    // at 1.23.
    const auto key = std::make_pair(clip.get(), static_cast<int>(std::lround(pitch * 100)));
    auto it = chunks_.find(key);
    if (it != chunks_.end()) {
        // The map's key is a bare address, which a new clip can reuse once the old one is gone;
        // the weak pointer tells them apart.
        if (it->second->clip.lock() == clip) {
            *peak = it->second->peak;
            return it->second->chunk;
        }
        // The address now belongs to another clip: the old chunk must not be sounding when it goes.
        for (int ch = 0; ch < channels_; ++ch)
            if (Mix_GetChunk(ch) == it->second->chunk) Mix_HaltChannel(ch);
        chunks_.erase(it);
    }
    const std::vector<std::int16_t> samples = Repitch(clip->samples, key.second / 100.0f);
    if (samples.empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_, static_cast<Uint8>(outChannels_),
                          frequency_) < 0)
        return nullptr;
    auto entry = std::make_unique<Chunk>();
    entry->clip = clip;
    const int bytes = static_cast<int>(samples.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer must hold the largest stage: 1000 bytes of mono going
    // to stereo at the same rate need 2000.
    entry->data.resize(std::size_t(bytes) * std::max(1, cvt.len_mult));
    std::memcpy(entry->data.data(), samples.data(), std::size_t(bytes));
    cvt.buf = entry->data.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    entry->data.resize(std::size_t(cvt.needed ? cvt.len_cvt : bytes));
    // The mixer plays straight from this buffer without copying it, so data must not be resized
    // from here on. Moving the entry into the map leaves the buffer where it is.
    entry->chunk = Mix_QuickLoad_RAW(entry->data.data(), static_cast<Uint32>(entry->data.size()));
    if (!entry->chunk) return nullptr;
    // Measured after conversion, as these are the samples the mixer adds up.
    entry->peak = PeakOf(entry->data, format_);
    *peak = entry->peak;
    Mix_Chunk* chunk = entry->chunk;
    chunks_.emplace(key, std::move(entry));
    return chunk;
}

void SdlMixer::Play(int channel, const std::shared_ptr<const PcmClip>& clip, bool loop) {
    if (!Valid(channel) || !clip) return;
    // The old sound must end before peak_ is replaced, or Balance would weigh it by the new
    // chunk's peak. If no chunk can be made, the channel stays silent.
    Mix_HaltChannel(channel);
    paused_[std::size_t(channel)] = false;
    float peak = 1;
    if (Mix_Chunk* chunk = ChunkFor(clip, pitch_[std::size_t(channel)], &peak)) {
        peak_[std::size_t(channel)] = peak;
        Balance(channel);
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }
}

// A paused channel counts as sounding: resuming it needs no turning down first.
void SdlMixer::Rebalance() {
    if (open_) Balance(-1, kReleaseSteps);
}

// Two channels at volume 1 with peaks 0.8 and 0.6 both go to step 88 (0.693 * 128, rounded down).
// When one finishes, the gain is 1 again, and Rebalance takes the other back to 128 in ten calls
// of 4 steps.
void SdlMixer::Balance(int starting, int maxRise) {
    std::vector<float> loudness;
    for (int ch = 0; ch < channels_; ++ch)
        if (ch == starting || Mix_Playing(ch)) loudness.push_back(peak_[std::size_t(ch)] * volume_[std::size_t(ch)]);
    const float gain = MixGain(loudness);
    std::vector<int> steps(static_cast<std::size_t>(channels_));
    // Idle channels get their step too, though they add nothing to the sum.
    for (int ch = 0; ch < channels_; ++ch) steps[std::size_t(ch)] = MixVolumeSteps(volume_[std::size_t(ch)], gain);
    for (const bool lowering : {true, false})
        for (int ch = 0; ch < channels_; ++ch) {
            int& now = steps_[std::size_t(ch)];
            // Only a rise is limited; a drop goes through in full.
            const int to = std::min(steps[std::size_t(ch)], now + std::max(0, maxRise));
            if (to != now && (to < now) == lowering) {
                Mix_Volume(ch, to);
                now = to;
            }
        }
}

// The paused state is kept here: the mixer marks a paused channel with the tick count of the pause,
// which reads as "not paused" when the pause falls in the first millisecond of SDL's clock.
void SdlMixer::Pause(int channel) {
    // A finished channel is left alone, so it is not marked as paused.
    if (!Valid(channel) || !Mix_Playing(channel)) return;
    Mix_Pause(channel);
    paused_[std::size_t(channel)] = true;
}
void SdlMixer::Resume(int channel) {
    if (!Valid(channel)) return;
    Mix_Resume(channel);
    paused_[std::size_t(channel)] = false;
}
void SdlMixer::Stop(int channel) {
    if (!Valid(channel)) return;
    Mix_HaltChannel(channel);
    paused_[std::size_t(channel)] = false;
    // Halted first, so the stopped channel no longer counts and the others may rise at once.
    Balance();
}

void SdlMixer::SetVolume(int channel, float volume) {
    if (!Valid(channel)) return;
    volume_[std::size_t(channel)] = std::clamp(volume, 0.0f, 1.0f);
    Balance();
}

void SdlMixer::SetPitch(int channel, float pitch) {
    // Checks the range without Valid, so a pitch is kept even with no device open. The lower bound
    // keeps the cache key at 10 or more, so Repitch is not handed a zero pitch.
    if (channel >= 0 && channel < channels_) pitch_[std::size_t(channel)] = std::clamp(pitch, 0.1f, 4.0f);
}

bool SdlMixer::IsPlaying(int channel) const {
    return Valid(channel) && Mix_Playing(channel) && !paused_[std::size_t(channel)];
}
// Once a sound has ended, both this and IsPlaying are false, whatever the flag says.
bool SdlMixer::IsPaused(int channel) const {
    return Valid(channel) && Mix_Playing(channel) && paused_[std::size_t(channel)];
}

}  // namespace sky::sdl
