/*
 * Synthesises a sound clip from a fixed table of recipes. MakeClip matches a path and runs its
 * recipe, which layers Glide, Whoosh, Tick and MixBuffer::Note into a mix buffer of its own and
 * hands the sum to Finish for scaling. Layers add up, so their order matters only where they share
 * a noise source or a filter. Those are local to each recipe with constant seeds, so nothing
 * carries over from one clip to the next.
 */
#include "scene/art/SoundArt.h"

#include <array>

#include "scene/art/Synth.h"

namespace sky::art {
namespace {

// Finish scales the loudest sample to this share of full scale, here about 22937 of 32767, so the
// gains inside a recipe only set the balance between its layers.
constexpr float kEffectPeak = 0.7f;
constexpr float kMusicPeak = 0.55f;

// A tone gliding exponentially from hz0 to hz1, with an exponential decay.
template <class Wave>
void Glide(MixBuffer& mix, double start, double length, double hz0, double hz1, float gain, double attack, double decay,
           Wave&& wave) {
    const std::size_t from = std::size_t(start * kSampleRate);
    const std::size_t n = std::size_t(length * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        // Equal times give equal pitch ratios: 140 to 560 Hz passes 280 Hz halfway. Both ends must
        // be above zero.
        const double hz = hz0 * std::pow(hz1 / hz0, t / length);
        // A linear attack, then a fall to 1/e every `decay` seconds. The last factor drops below 1
        // only in the final 5 ms, which avoids a click where the tone is cut.
        const double env = (t < attack ? t / attack : std::exp(-(t - attack) / decay)) * std::min(1.0, (length - t) * 200.0);
        mix.Add(from + i, float(gain * env) * wave(phase));
        // The phase is summed step by step because the frequency changes; multiplying the current
        // hz by t would bend the glide to the wrong pitches.
        phase += hz / kSampleRate;
    }
}

// Noise through a low-pass whose cutoff glides from c0 to c1, under a rise-and-fall envelope peaking at `peakAt`.
void Whoosh(MixBuffer& mix, Noise& noise, double start, double length, double c0, double c1, float gain, double peakAt) {
    // Two one-pole filters in series cut the highs more steeply than one. They live through the
    // whole sound, so moving the cutoff never restarts them.
    LowPass lp(c0), lp2(c0);
    const std::size_t from = std::size_t(start * kSampleRate);
    const std::size_t n = std::size_t(length * kSampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const double cutoff = c0 * std::pow(c1 / c0, t / length);
        lp.SetCutoff(cutoff);
        lp2.SetCutoff(cutoff);
        // Rises as a square to 1 at `peakAt`, then falls to 0 at `length`. `peakAt` counts from
        // the start of this sound and must lie before its end.
        const double env = t < peakAt ? std::pow(t / peakAt, 2.0) : std::pow((length - t) / (length - peakAt), 1.5);
        mix.Add(from + i, float(gain * env) * lp2(lp(noise.Next())));
    }
}

// A short burst of filtered noise: clicks, knocks, crunch grains.
void Tick(MixBuffer& mix, Noise& noise, double start, double length, double cutoff, float gain, double decay) {
    // There is no attack and no fade at the end, so `length` should span several decays: 0.01 s
    // with a decay of 0.002 s stops at under 1% of the starting level.
    LowPass lp(cutoff);
    const std::size_t from = std::size_t(start * kSampleRate);
    const std::size_t n = std::size_t(length * kSampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        mix.Add(from + i, float(gain * std::exp(-t / decay)) * lp(noise.Next()));
    }
}

PcmClip Button() {
    MixBuffer mix(0.12, false);
    Noise noise(11);
    Glide(mix, 0, 0.11, 980, 620, 1.0f, 0.002, 0.03, Sine);
    Tick(mix, noise, 0, 0.01, 4000, 0.3f, 0.002);
    return mix.Finish(kEffectPeak, false);
}

PcmClip TurnoffButton() {
    MixBuffer mix(0.3, false);
    Glide(mix, 0, 0.3, 340, 240, 1.0f, 0.003, 0.07, [](double p) { return 0.8f * Sine(p) + 0.2f * Triangle(p * 2); });
    return mix.Finish(kEffectPeak, false);
}

PcmClip Flyaway() {
    MixBuffer mix(1.0, false);
    Noise noise(23);
    Whoosh(mix, noise, 0, 1.0, 250, 2200, 1.0f, 0.55);
    // The half-second attack lets the tone swell along with the whoosh, which peaks at 0.55 s.
    Glide(mix, 0, 1.0, 110, 330, 0.25f, 0.5, 0.3, Triangle);
    return mix.Finish(kEffectPeak, false);
}

PcmClip Trash() {
    MixBuffer mix(0.5, false);
    // Grain timing draws from its own source, so the number of noise samples in a grain does not
    // shift the rhythm.
    Noise noise(37), timing(41);
    double t = 0;
    for (int grain = 0; grain < 14 && t < 0.4; ++grain) {
        Tick(mix, noise, t, 0.05, 1200 + 900 * (timing.Next() + 1), 0.6f + 0.3f * timing.Next(), 0.012);
        // Gaps run from 0.022 to 0.046 s. The last grain starts before 0.4 s and lasts 0.05 s, so
        // it fits in the half-second buffer.
        t += 0.022 + 0.012 * (timing.Next() + 1);
    }
    Glide(mix, 0, 0.25, 95, 55, 0.7f, 0.004, 0.06, Sine);
    return mix.Finish(kEffectPeak, false);
}

PcmClip Exchange() {
    MixBuffer mix(0.3, false);
    // Up then down: one airplane goes over, the other comes back.
    mix.Note(0.0, 0.12, NoteHz(7), 0.8f, 0.003, 0.05, Triangle);    // E5
    mix.Note(0.09, 0.2, NoteHz(12), 0.8f, 0.003, 0.06, Triangle);   // A5
    return mix.Finish(kEffectPeak, false);
}

PcmClip Landfall() {
    MixBuffer mix(0.8, false);
    Noise noise(53), thump(59);
    Whoosh(mix, noise, 0, 0.6, 1800, 300, 0.8f, 0.15);
    // The bump starts at 0.5 s, under the last tenth of a second of the whoosh, and ends exactly
    // with the buffer.
    Glide(mix, 0.5, 0.3, 130, 60, 1.0f, 0.004, 0.07, Sine);
    Tick(mix, thump, 0.5, 0.06, 700, 0.4f, 0.015);
    return mix.Finish(kEffectPeak, false);
}

PcmClip Speedup() {
    MixBuffer mix(0.6, false);
    LowPass lp(1800);
    // The filter is captured by reference because it must remember its output between samples. The
    // inner sine shifts the phase by at most 0.02 cycle, once every 12.5 cycles, for a slight
    // wobble.
    Glide(mix, 0, 0.6, 140, 560, 1.0f, 0.02, 0.35, [&lp](double p) { return lp(SoftSquare(p + 0.02 * Sine(p * 0.08))); });
    return mix.Finish(kEffectPeak, false);
}

PcmClip Synthesis() {
    MixBuffer mix(1.0, false);
    const std::array<int, 4> notes = {15, 19, 22, 27};  // C6 E6 G6 C7: a major arpeggio
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Each note starts 0.08 s after the one before and is shortened by as much, so all of them
        // ring until the buffer ends at 1 s.
        mix.Note(0.08 * double(i), 1.0 - 0.08 * double(i), NoteHz(notes[i]), 0.6f, 0.003, 0.22, Bell);
    }
    mix.Note(0.32, 0.68, NoteHz(notes[3] + 12), 0.2f, 0.003, 0.15, Sine);  // sparkle on top
    return mix.Finish(kEffectPeak, false);
}

PcmClip Boxdown() {
    MixBuffer mix(0.4, false);
    Noise noise(67);
    Glide(mix, 0, 0.4, 120, 45, 1.0f, 0.003, 0.09, Sine);
    Tick(mix, noise, 0, 0.08, 600, 0.5f, 0.02);
    return mix.Finish(kEffectPeak, false);
}

PcmClip Boxwobble() {
    MixBuffer mix(0.55, false);
    Noise noise(71);
    const std::array<double, 4> knocks = {0.0, 0.12, 0.23, 0.35};
    for (std::size_t i = 0; i < knocks.size(); ++i) {
        // Knocks alternate between two pitches, and each sags by a tenth as it fades.
        const double hz = i % 2 == 0 ? 430 : 370;
        Glide(mix, knocks[i], 0.12, hz, hz * 0.9, 0.8f, 0.002, 0.03, Triangle);
        Tick(mix, noise, knocks[i], 0.03, 2500, 0.35f, 0.006);
    }
    return mix.Finish(kEffectPeak, false);
}

PcmClip Endpointmoney() {
    MixBuffer mix(0.45, false);
    LowPass lp(5000);
    const auto coin = [&lp](double p) { return lp(SoftSquare(p)); };
    mix.Note(0.0, 0.08, NoteHz(14), 0.7f, 0.002, 0.2, coin);   // B5
    // Starts just as the 5 ms end fade of the first note begins, so the pitch jumps without a gap.
    mix.Note(0.075, 0.37, NoteHz(19), 0.7f, 0.002, 0.12, coin);  // E6
    return mix.Finish(kEffectPeak, false);
}

// Eight seconds at 120 beats a minute: four bars of C, G, A minor, F, with a soft pad, a plucked bass,
// a bell arpeggio and light percussion. Written into a wrapping buffer so it loops without a seam.
PcmClip Bgmusic() {
    constexpr double kBeat = 0.5;
    // Sixteen beats of half a second make 8 s. The last pad runs from 6 to 8.4 s, so its final 0.4
    // s is added to the start of the buffer.
    MixBuffer mix(16 * kBeat, true);
    Noise noise(83);
    struct Chord {
        int root;  // semitones from A4
        bool minor;
    };
    const std::array<Chord, 4> chords = {{{-9, false}, {-2, false}, {0, true}, {-4, false}}};  // C4 G4 A4 F4
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord c = chords[bar];
        const double at = double(bar) * 4 * kBeat;
        const int third = c.minor ? 3 : 4;
        // Root, third and fifth. The extra 0.4 s of length covers the 0.35 s attack of the next
        // chord, so the harmony does not dip between bars.
        for (const int step : {0, third, 7}) {  // pad
            mix.Note(at, 4 * kBeat + 0.4, NoteHz(c.root + step), 0.09f, 0.35, 2.5,
                     [](double p) { return 0.7f * Sine(p) + 0.3f * Triangle(p); });
        }
        for (int beat = 0; beat < 4; ++beat) {  // bass: root, octave, root, fifth
            const std::array<int, 4> pattern = {0, 12, 0, 7};
            // Two octaves below the pad: the C bar has root -9, so its first bass note is -33
            // semitones, about 65 Hz.
            mix.Note(at + beat * kBeat, kBeat, NoteHz(c.root - 24 + pattern[std::size_t(beat)]), 0.32f, 0.005, 0.22,
                     Triangle);
        }
        // Semitones above the root an octave over the pad, climbing to the fifth and back. Eight
        // steps of 0.25 s fill the bar, the even ones louder.
        const std::array<int, 8> arp = {0, 7, 12, third + 12, 19, third + 12, 12, 7};  // eighth notes
        for (std::size_t k = 0; k < arp.size(); ++k) {
            const double start = at + double(k) * kBeat / 2;
            mix.Note(start, 0.6, NoteHz(c.root + 12 + arp[k]), k % 2 == 0 ? 0.17f : 0.12f, 0.004, 0.18, Bell);
        }
        for (int beat = 0; beat < 4; ++beat) {  // soft kick on 1 and 3, hat on the off-beats
            const double b = at + beat * kBeat;
            if (beat % 2 == 0) Glide(mix, b, 0.2, 90, 45, 0.35f, 0.003, 0.06, Sine);
            Tick(mix, noise, b + kBeat / 2, 0.05, 9000, 0.06f, 0.012);
        }
    }
    return mix.Finish(kMusicPeak, true);
}

struct ClipRecipe {
    std::string_view path;
    PcmClip (*make)();
};

// The size must match the entries: a spare one would have an empty path and a null `make`.
// ClipPaths returns this order.
const std::array<ClipRecipe, 12> kClips = {{
    {"music/button", Button},
    {"music/turnoffbutton", TurnoffButton},
    {"music/flyaway", Flyaway},
    {"music/Trash", Trash},
    {"music/exchange", Exchange},
    {"music/landfall", Landfall},
    {"music/speedup", Speedup},
    {"music/synthesis", Synthesis},
    {"music/boxdown", Boxdown},
    {"music/boxwobble", Boxwobble},
    {"music/endpointmoney", Endpointmoney},
    {"music/bgmusic", Bgmusic},
}};

}  // namespace

// Paths must match exactly, capitals included, as in "music/Trash". Nothing is cached here: each
// successful call synthesises the clip again.
bool MakeClip(std::string_view path, PcmClip& out) {
    for (const ClipRecipe& r : kClips) {
        if (r.path == path) {
            out = r.make();
            return true;
        }
    }
    return false;
}

std::vector<std::string> ClipPaths() {
    std::vector<std::string> paths;
    for (const ClipRecipe& r : kClips) paths.emplace_back(r.path);
    return paths;
}

}  // namespace sky::art
