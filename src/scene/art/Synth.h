#pragma once
// Building blocks of the synthesised sounds: a float mix buffer, a few oscillators and envelopes, and a
// fixed-seed noise source so every clip comes out the same.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"

namespace sky::art {

inline constexpr int kSampleRate = 44100;

// Small fast noise with a fixed start, so "random" crackle is the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9U) {}
    float Next() {  // uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ >> 8) / float(1 << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A mix buffer of `seconds`; with `wrap`, sound written past the end comes back in at the start, which
// is what makes a music loop seamless (the tail of the last note rings into the first bar).
class MixBuffer {
public:
    MixBuffer(double seconds, bool wrap);
    std::size_t size() const { return samples_.size(); }
    void Add(std::size_t at, float value);
    // A note: `wave(phase)` with phase in cycles, shaped by an attack and an exponential decay.
    template <class Wave>
    void Note(double start, double length, double hz, float gain, double attack, double decay, Wave&& wave) {
        const std::size_t from = std::size_t(start * kSampleRate);
        const std::size_t n = std::size_t(length * kSampleRate);
        double phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / kSampleRate;
            const double env = (t < attack ? t / attack : std::exp(-(t - attack) / decay)) *
                               std::min(1.0, (length - t) * 200.0);  // a 5 ms fade at the end: no click
            Add(from + i, float(gain * env) * wave(phase));
            phase += hz / kSampleRate;
        }
    }
    // Scales the whole buffer so its loudest sample sits at `peak` of full scale.
    PcmClip Finish(float peak, bool loop) const;
    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
    bool wrap_;
};

float Sine(double phase);
float Triangle(double phase);
float SoftSquare(double phase);  // a square with rounded edges: bright but not harsh
float Bell(double phase);        // sine with a few inharmonic partials
double NoteHz(int semitonesFromA4);

// A one-pole low-pass filter, cutoff in Hz.
class LowPass {
public:
    explicit LowPass(double cutoff) { SetCutoff(cutoff); }
    void SetCutoff(double cutoff);
    float operator()(float x) {
        y_ += k_ * (x - y_);
        return y_;
    }

private:
    float k_ = 1, y_ = 0;
};

}  // namespace sky::art
