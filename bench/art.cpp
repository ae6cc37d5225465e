// How long the made-by-code art takes at start-up.
#include <benchmark/benchmark.h>

#include "scene/art/SoundArt.h"
#include "scene/art/SpriteArt.h"

namespace {

// Each iteration makes one whole pass over the "qietu/" keys, so the reported time is for the full
// set, not for one sprite.
void BM_AllAirplaneForms(benchmark::State& state) {
    std::vector<std::string> keys;
    // Keys are picked before the timed loop, which keeps the prefix test and string copies out of
    // the figure.
    for (const auto& k : sky::art::SpriteKeys()) {
        if (k.starts_with("qietu/")) keys.push_back(k);
    }
    for (auto _ : state) {
        for (const auto& k : keys) {
            // A new bitmap for each key, so no pixel storage carries over from the previous
            // sprite.
            sky::Bitmap b;
            benchmark::DoNotOptimize(sky::art::MakeSprite(k, b));
        }
    }
    // Divide the reported time by this for the mean per sprite.
    state.counters["sprites"] = double(keys.size());
}
BENCHMARK(BM_AllAirplaneForms)->Unit(benchmark::kMillisecond);

void BM_AllInterfaceSprites(benchmark::State& state) {
    std::vector<std::string> keys;
    for (const auto& k : sky::art::SpriteKeys()) {
        if (k.starts_with("ui/")) keys.push_back(k);
    }
    for (auto _ : state) {
        for (const auto& k : keys) {
            sky::Bitmap b;
            benchmark::DoNotOptimize(sky::art::MakeSprite(k, b));
        }
    }
}
BENCHMARK(BM_AllInterfaceSprites)->Unit(benchmark::kMillisecond);

void BM_AllClips(benchmark::State& state) {
    for (auto _ : state) {
        // Unlike the sprite keys, the path list is fetched inside the timed loop, so that call
        // counts too.
        for (const auto& p : sky::art::ClipPaths()) {
            sky::PcmClip c;
            benchmark::DoNotOptimize(sky::art::MakeClip(p, c));
        }
    }
}
BENCHMARK(BM_AllClips)->Unit(benchmark::kMillisecond);

}  // namespace
