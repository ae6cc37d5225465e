/*
 * Sums sounds as floats and converts the result to 16-bit samples, with the waveforms and filter
 * that feed the mix. Add sets no limit on the sum, as Finish fits the level once everything is in.
 */
#include "scene/art/Synth.h"

#include <numbers>

namespace sky::art {

MixBuffer::MixBuffer(double seconds, bool wrap) : samples_(std::size_t(seconds * kSampleRate), 0.0f), wrap_(wrap) {}

void MixBuffer::Add(std::size_t at, float value) {
    if (samples_.empty()) return;
    if (at >= samples_.size()) {
        if (!wrap_) return;
        at %= samples_.size();
    }
    samples_[at] += value;
}

PcmClip MixBuffer::Finish(float peak, bool loop) const {
    float loudest = 0;
    for (const float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent buffer gets gain 0 instead of a division by zero.
    const float gain = loudest > 0 ? peak * 32767.0f / loudest : 0.0f;
    PcmClip clip;
    clip.sampleRate = kSampleRate;
    clip.loop = loop;
    clip.samples.reserve(samples_.size());
    for (const float s : samples_) {
        clip.samples.push_back(std::int16_t(std::lround(std::clamp(s * gain, -32767.0f, 32767.0f))));
    }
    return clip;
}

float Sine(double phase) { return float(std::sin(2 * std::numbers::pi * phase)); }

float Triangle(double phase) {
    // floor keeps the fraction in 0..1 for negative phases too; 0 gives -1, 0.25 gives 0 and 0.5
    // gives 1.
    const double f = phase - std::floor(phase);
    return float(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
}

float SoftSquare(double phase) { return float(std::tanh(3.0 * std::sin(2 * std::numbers::pi * phase)) / std::tanh(3.0)); }

float Bell(double phase) {
    return 0.6f * Sine(phase) + 0.25f * Sine(phase * 2.76) + 0.15f * Sine(phase * 5.4);
}

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

void LowPass::SetCutoff(double cutoff) {
    // A higher cutoff moves k_ towards 1, following the input more closely: 1800 Hz gives about
    // 0.23.
    k_ = float(1.0 - std::exp(-2 * std::numbers::pi * cutoff / kSampleRate));
}

}  // namespace sky::art
